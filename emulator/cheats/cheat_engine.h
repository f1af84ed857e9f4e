// The cheats the machine runs. Codes act once per frame at the start of vertical blank, in list
// order, like a device between two slices of the CPU; ROM patches are an overlay on cartridge
// reads (CPU and DMA), in place from the start of the next frame until the cheat is switched off.
// The list is the host's, not machine state: save states neither hold nor replace it.
#pragma once

#include "cheats/cheat_decoder.h"
#include "cheats/cheat_list.h"

// Decodes the list against the running game's image and takes it for the next frame. Gives the
// decoded cheats, with the reasons for the lines that cannot be read.
const std::vector<DecodedCheat>& SetCheats(CheatList list);
void ClearCheats();
const CheatList& CurrentCheats();
const std::vector<DecodedCheat>& CurrentDecodedCheats();
// Enabled cheats with at least one code that can be read.
u32 ActiveCheatCount();

// From RunFrame: at its start (ROM patches of a changed list), and at the start of vertical blank.
void UpdateCheatRomPatches();
void RunCheatCodes();
// The cartridge image is being released: its cheats go with it (the host gives the next game its
// own list), and so does the patched copy made from the image.
void ForgetCheats();
