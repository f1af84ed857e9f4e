// The game's files in the frontend's save folder, named after the game as RetroArch names them.
// The frontend writes <game>.srm; the core reads only its size, so that the save region is never
// smaller than the file and the frontend never cuts it short when it writes the region back.
// The core writes <game>.info: the save type the game settled on. In automatic mode the cartridge
// reads blank until the game's first write chooses SRAM, Flash or EEPROM, so a game could not
// read back its own .srm at the next start; the emulator keeps the choice in the .info record
// beside the game, and the core keeps the same record (the method code, 4 bytes little-endian).
#pragma once

#include "core/types.h"

#include <libretro.h>

namespace save_files {

// The files' place for this game: none without a save folder or a game path.
void Locate(const retro_game_info& game);
// Bytes of the frontend's .srm for this game, 0 when there is none.
u64 FrontendSaveSize();
// After start-up: a recorded type replaces the automatic one (a forced type or the game-code
// table's stays, as in the emulator).
void ApplyRecordedType();
// After a frame: once an automatic type has settled, the record names it.
void RecordSettledType();

} // namespace save_files
