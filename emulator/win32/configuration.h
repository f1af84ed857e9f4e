// The emulator's options in the user's registry key, read as the Qt programs read theirs.
#pragma once

#include "host_common/key_bindings.h"

#include <string>

// The options, then the BIOS looked for beside the program and in the installed data folder.
void ReadConfigurationAndBios();
KeyBindings ReadKeyBindings();
void SaveKeyBindings(const KeyBindings& bindings);
// The folder of Palimar_Win32.exe, in UTF-8.
std::string ProgramFolder();
