// The log file PALIMARLOG.TXT and the data folder it lives in (shared with the dumps).
#pragma once

#include "core/types.h"

#include <string>

// Appends the text unchanged; a null text writes nothing. Open, append, close per call,
// so the file is complete even if the program ends abruptly. Failures are ignored.
void LogText(const char* text);
// Appends exactly eight upper-case hexadecimal digits.
void LogHex32(u32 value);

// $PALIMAR_DATA_DIR, else $XDG_DATA_HOME/palimar, else ~/.local/share/palimar, unless
// overridden; created when missing.
std::string DataFolder();
void SetDataFolder(const std::string& folder);
// Path of a file in the data folder.
std::string DataFilePath(const char* name);
