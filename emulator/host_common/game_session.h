// The game in the emulator: starting one in a running program (a new game, or the same one as
// at power-on for a reset), stopping it with its saves written, and the player's commands on it
// that need no toolkit: save-state slots and screenshots.
#pragma once

#include "backup/save_place.h"
#include "core/types.h"
#include "host_common/save_state.h"

#include <ctime>
#include <string>

// A game is running: start-up succeeded and it has not been shut down since.
bool GameRunning();
// Shuts the running game down (save files written) and releases its image.
void StopGame();
// Stops the running game, puts the machine to its program-load state, reads the configuration
// again and starts `path` (taken by value: it may be the running game's own RomPath). Returns StartUp's code;
// on a failure the code is logged and no game runs.
u32 StartGame(std::string path, void (*readConfiguration)());

// Slot 1-9 of the running game, written where the game's files go (`write` tells where, or
// why not) and read from there or beside the game.
StateResult SaveStateSlot(u32 slot, PlacedWrite& write);
StateResult LoadStateSlot(u32 slot);

// "game-YYYYMMDD-HHMMSS.png" where the game's files go, with "-2", "-3" ... when that name is taken.
std::string ScreenshotPath(const std::string& romPath, std::time_t when);
// The current picture at its native 240x160 into a new screenshot file, whole or not at all.
PlacedWrite TakeScreenshot(std::time_t when);
