// The clock file beside the save files (the image path up to its last '.' plus "rtc"): what a
// game set its cartridge clock to, as an offset from the host's local time, and the clock's
// control register. 12 bytes: the offset in seconds (signed 64-bit little-endian), the control
// byte, three zero bytes.
#pragma once

#include "core/types.h"

#include <cstddef>
#include <string>

constexpr size_t kClockRecordSize = 12;

// False when the image path has no '.': then there is no clock file.
bool BuildClockFileName(const std::string& romPath, std::string& name);
// Start-up, after the save file: the clock of a new cartridge (no offset, 24-hour mode), then
// the file's values when it holds a valid record. A damaged file is logged and left on disk
// until the game sets the clock again.
void LoadClockFile();
// Writes the file when the game changed the clock since the last attempt, or, with `again`,
// when the last attempt failed.
void WriteClockFile(bool again = false);

// The record of the file for hosts that keep it themselves (the libretro core): the running
// clock into `bytes`, and a record into the clock, refused (false, the clock unchanged) when
// it is damaged.
void StoreClockRecord(u8* bytes);
bool TakeClockRecord(const u8* bytes);
