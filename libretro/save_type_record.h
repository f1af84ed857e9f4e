// The save type a game settled on in an earlier run. In automatic mode the cartridge reads blank
// until the game's first write chooses SRAM, Flash or EEPROM, so a game could not read back its
// own .srm at the next start; the emulator keeps the choice in the .info record beside the game,
// and the core keeps the same record (the method code, 4 bytes little-endian) in the frontend's
// save folder as <game>.info.
#pragma once

#include <libretro.h>

namespace save_type_record {

// The record's place for this game: none without a save folder or a game path.
void Locate(const retro_game_info& game);
// After start-up: a recorded type replaces the automatic one (a forced type or the game-code
// table's stays, as in the emulator).
void Apply();
// After a frame: once an automatic type has settled, the record names it.
void Update();

} // namespace save_type_record
