// Decoding a player's cheat list into the operations the engine runs: the lines of each cheat,
// the device family of each line (by its shape, by trying the ciphers, or as the player chose),
// decryption in file order, and the reasons why lines cannot be read.
#pragma once

#include "cheats/cheat_list.h"
#include "cheats/cheat_ops.h"
#include "cheats/code_decoding.h"

#include <string>
#include <vector>

// A line that cannot be read (it is not run), or a warning about one that is.
struct CheatNote {
    u32 line = 0; // index in the cheat's lines (SplitCodeLines)
    std::string text;
    std::string reason;
    bool warning = false;
};

struct DecodedCheat {
    std::vector<CheatOp> ops;
    std::vector<CheatNote> notes;
    CheatFormat format = CheatFormat::kAuto; // how its first readable line was read
    bool encrypted = false;
};

// Decodes every cheat, enabled or not: cipher state carries from one cheat to the next in list
// order. The 8+8 lines of the cheats left to automatic detection are read one way for the whole
// list.
std::vector<DecodedCheat> DecodeCheatList(const CheatList& list, const GameIdentity& game);

// The identity of a cartridge image for the ID codes.
GameIdentity IdentifyGame(const u8* image, u32 size);
