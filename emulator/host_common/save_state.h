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

// How the content is stored: compressed for files, as it is where a state is made every frame
// and its size must not vary (the libretro core's rewind and run-ahead).
enum class StateStorage { kCompressed, kStored };

// The file's bytes for the running machine, and the loading of such bytes.
std::vector<u8> EncodeState(StateStorage storage = StateStorage::kCompressed);
// The file's bytes around snapshot content (as SnapshotMachine makes it) for the running game.
std::vector<u8> PackState(const std::vector<u8>& content, StateStorage storage = StateStorage::kCompressed);
StateResult DecodeState(const u8* data, size_t size);

// States of one size for the running game, for frontends that keep them in fixed buffers: the
// stored state, then zero bytes up to the size. The size fits the game's state whichever backup
// memory it comes to use; a buffer of another size, or padding that is not zero, is refused.
size_t PaddedStateSize();
bool EncodePaddedState(u8* out, size_t size);
StateResult DecodePaddedState(const u8* data, size_t size);

// The slot file beside the game: "game.gba" gives "game.ss1" ... "game.ss9".
std::string StateSlotPath(const std::string& romPath, u32 slot);
// What the player is told, in the window's language.
const char* StateResultText(StateResult result);
// The same, short and in English, for logs and the headless runner.
const char* StateResultName(StateResult result);
