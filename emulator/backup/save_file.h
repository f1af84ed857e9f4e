// Names of the two save files beside the cartridge image.
#pragma once

#include "core/types.h"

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

// A host that keeps the save data itself (the libretro core: its frontend owns the file) gives
// the switch its bytes instead of the data file: it fills `size` bytes and answers whether it
// held a whole save of that size. nullptr puts the data file back.
using SavedDataSource = bool (*)(u8* buffer, u32 size);
void SetSavedDataSource(SavedDataSource source);
