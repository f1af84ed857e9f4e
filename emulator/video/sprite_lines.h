// Which OAM entries touch each drawn line, so that a line visits only its own sprites
// instead of all 128 entries, and each entry's placement, worked out once per OAM change
// instead of on every line the entry covers.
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

// What an entry's attributes 0-2 say about where it is drawn, independent of the line.
struct SpritePlacement {
    u32 attr0, attr1, attr2;
    u32 width, height; // texture size
    u32 areaW, areaH;  // drawn area (doubled for double-size affine sprites)
    u32 firstColumn;   // first area column on screen
    u32 endColumn;     // one past the last
    i32 originX;       // screen column of area column 0 (negative when wrapped from the right)
    bool listed;       // drawn on the lines it covers: enabled and on screen horizontally
    u8 decoder;        // regular: 256 colours * 2 + horizontal flip; affine: 4 + 256 colours
    u8 objNibble;      // the ObjFlags nibble it leaves (see sprites.cpp), 0 for the OBJ window
    // By DISPCNT bit 6 (0: 2D, 1: 1D mapping): the first tile number, and the tile numbers
    // from one tile row to the next.
    u16 tile[2];
    u16 rowStride[2];
};

// The listed entries whose vertical placement covers the line (line < 160), as a 128-bit
// set (bit e of word e / 64). Brings the index up to date with OAM first.
const u64* SpritesOnLine(u32 line);

// The placements of the entries by number, as of the last SpritesOnLine.
const SpritePlacement* SpritePlacements();

} // namespace video
