// Which OAM entries touch each drawn line, so that a line visits only its own sprites
// instead of all 128 entries.
#pragma once

#include "core/types.h"

namespace video {

// log2 of a sprite's height by shape * 4 + size (shape 3 as shape 0).
inline constexpr u8 kSpriteHeightShift[16] = {3, 4, 5, 6, 3, 3, 4, 5, 4, 5, 5, 6, 3, 4, 5, 6};

// Lines of a sprite's drawn area, doubled for a double-size affine sprite.
inline u32 SpriteAreaHeight(u32 attr0, u32 attr1) {
    u32 shape = ((attr0 >> 14) & 3) * 4 + ((attr1 >> 14) & 3);
    u32 doubled = (attr0 & 0x300) == 0x300 ? 1 : 0;
    return 1u << (kSpriteHeightShift[shape] + doubled);
}

// The entries whose vertical placement covers the line (line < 160), disabled ones left
// out, as a 128-bit set (bit e of word e / 64). Brings the index up to date with OAM first.
const u64* SpritesOnLine(u32 line);

} // namespace video
