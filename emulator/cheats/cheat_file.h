// A game's cheat file on the disk: `game.cht` beside its save, read at game start and replaced
// whole (never half written) when the list changes; and lists imported from elsewhere.
#pragma once

#include "cheats/cheat_list.h"

#include <string>

// The image path up to and including its last '.' plus "cht", as the save files are named.
// False when the path has no '.'.
bool BuildCheatFileName(const std::string& romPath, std::string& name);

enum class CheatFileResult { kRead, kMissing, kUnreadable, kTooLarge };

// A `.cht` file or a plain list.
CheatFileResult ReadCheatFile(const std::string& path, CheatList& list);
// Writes the list as a `.cht` file through a temporary file; false (the old file untouched) on
// failure.
bool WriteCheatFile(const std::string& path, const CheatList& list);
// The English reason for a result that is not kRead.
const char* CheatFileProblem(CheatFileResult result);
