// The game-code table: what the cartridge hardware of particular games is, by the game code
// in the image header. The table is a data file, built into the program as text.
#pragma once

#include "core/types.h"

// The table as shipped (emulator/backup/game_codes.txt).
extern const char kGameCodeTable[];

struct GameCodeEntry {
    bool hasMethod; // false: the table leaves the save type to detection
    u32 method;
    u16 flashId; // maker in the low byte, device in the high; 0 for the usual part
    bool rtc;
};

// Finds the four-character code in the table text. False when the code is absent or its line
// cannot be read (an unknown word: the line is logged and ignored).
bool LookUpGameCode(const char* table, const char* code, GameCodeEntry& entry);

// Start-up, after the memory tables are built and before the save file is loaded: applies the
// entry of the cartridge's code. Its save type is taken only while the configuration leaves the
// type automatic.
void ApplyGameCodeTable(const char* table = kGameCodeTable);
