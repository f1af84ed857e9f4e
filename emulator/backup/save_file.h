// Names of the two save files beside the cartridge image.
#pragma once

#include <string>

struct SaveFileNames {
    std::string data; // raw backup bytes
    std::string info; // the save-method code
};

// The image path up to and including its last '.' (anywhere in the path) plus "nyxsav" and
// "info". False when the path has no '.': then there are no save files.
bool BuildSaveFileNames(const std::string& romPath, SaveFileNames& names);
// The same for another file kept beside the save, named by its extension.
bool BuildFileNameBesideSave(const std::string& romPath, const char* extension, std::string& name);

// After an EEPROM 4 to 64 Kbit switch: fills the new buffer with the data file when it holds a
// whole 64 Kbit save. Otherwise the buffer stays blank and, while it is, the save files are
// not replaced.
void ReloadSaveDataAfterSwitch();
