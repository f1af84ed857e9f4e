// Where a game's own files go: beside the game, or, when the game's folder cannot take them,
// in a folder of the game's own under the player's data folder. Every file is named as it
// would be beside the game; only its folder changes.
#pragma once

#include "backup/atomic_file.h"
#include "core/types.h"

#include <string>

// <data folder>/saves/<game file name>-<8 hex digits of a hash of the game's absolute path>:
// two games of one name in different folders do not meet.
std::string FallbackFolder(const std::string& romPath);
// A file named as beside the game, moved into the game's fallback folder.
std::string InFallbackFolder(const std::string& romPath, const std::string& besideGame);

// For a game that starts: its files are in the fallback folder when an earlier run put any of
// `besideGame` (its save files, as named beside the game) there. The game's folder otherwise.
void ChooseSavePlace(const std::string& romPath, std::initializer_list<std::string> besideGame);
bool SavingToFallback();

// Where a file of the game is written now.
std::string PlacedPath(const std::string& besideGame);
// Where a file of the game is read: where it is written now when it exists there, else beside
// the game (an earlier file that was never moved, such as a clock file or a state).
std::string ReadablePath(const std::string& besideGame);

// Writes a file of the game where its files go. When the game's folder cannot take it, the
// file goes to the fallback folder, which from then on takes all of the game's files.
struct PlacedWrite {
    FileWrite result;           // the final outcome
    std::string path;           // where the file was written (or last tried)
    std::error_code besideGame; // why the game's folder refused it, when it moved
};
PlacedWrite WriteGameFile(const std::string& besideGame, const u8* data, size_t size);
