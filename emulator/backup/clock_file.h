// The clock file beside the save files (the image path up to its last '.' plus "rtc"): what a
// game set its cartridge clock to, as an offset from the host's local time, and the clock's
// control register. 12 bytes: the offset in seconds (signed 64-bit little-endian), the control
// byte, three zero bytes.
#pragma once

#include <string>

// False when the image path has no '.': then there is no clock file.
bool BuildClockFileName(const std::string& romPath, std::string& name);
// Start-up, after the save file: the clock of a new cartridge (no offset, 24-hour mode), then
// the file's values when it holds a valid record. A damaged file is logged and left on disk
// until the game sets the clock again.
void LoadClockFile();
// Writes the file when the game changed the clock since the last attempt, or, with `again`,
// when the last attempt failed.
void WriteClockFile(bool again = false);
