// Save-state files: the machine snapshot, compressed, behind a header that names the format
// version and the game, with a checksum of the content. One file per slot beside the game.
#pragma once

#include "core/types.h"

#include <string>
#include <vector>

enum class StateResult {
    kSaved,
    kLoaded,
    kCannotWrite,
    kMissing,
    kShort,
    kNotAState,
    kOtherVersion,
    kOtherGame,
    kDamaged,
    kNoMemory,
};

constexpr u32 kStateSlots = 9;

// The running machine into a state file, written atomically: the old file stays whole until
// the new one is complete.
StateResult SaveStateFile(const std::string& path);
// Loads a state file into the running machine; on any other result than kLoaded the machine
// is exactly as it was.
StateResult LoadStateFile(const std::string& path);

// The file's bytes for the running machine, and the loading of such bytes.
std::vector<u8> EncodeState();
// The file's bytes around snapshot content (as SnapshotMachine makes it) for the running game.
std::vector<u8> PackState(const std::vector<u8>& content);
StateResult DecodeState(const u8* data, size_t size);

// The slot file beside the game: "game.gba" gives "game.ss1" ... "game.ss9".
std::string StateSlotPath(const std::string& romPath, u32 slot);
// What the player is told, in the window's language.
const char* StateResultText(StateResult result);
// The same, short and in English, for logs and the headless runner.
const char* StateResultName(StateResult result);
