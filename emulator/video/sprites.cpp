// Sprites: the objects that touch the current line, drawn into LayerLines row 4 with their
// ObjFlags nibbles, or into ObjWindowMask for OBJ-window sprites.
#include "video/layer_renderers.h"
#include "video/video_registers.h"

using namespace video;

namespace {

constexpr u32 kObjTiles = 0x10000;

// log2 of the width and height by shape * 4 + size (shape 3 as shape 0).
constexpr u8 kWidthShift[16] = {3, 4, 5, 6, 4, 5, 5, 6, 3, 3, 4, 5, 3, 4, 5, 6};
constexpr u8 kHeightShift[16] = {3, 4, 5, 6, 3, 3, 4, 5, 4, 5, 5, 6, 3, 4, 5, 6};

u16 Oam16(u32 offset) {
    return static_cast<u16>(Machine.Oam[offset] | Machine.Oam[offset + 1] << 8);
}

// One sprite's placement on the current line.
struct SpriteLine {
    u32 attr0, attr1, attr2;
    u32 width, height; // texture size
    u32 areaW, areaH;  // drawn area (doubled for double-size affine sprites)
    u32 row;           // line within the area
    u32 firstColumn;   // first area column on screen
    u32 endColumn;     // one past the last
    u32 screenX;       // screen column of firstColumn
    u32 rowStride;     // tiles from one tile row to the next
};

// Byte offset of texel (tx, ty) in Vram; tiles are 32 bytes, a 256-colour tile takes two
// tile numbers.
template <bool Colour256> u32 TexelOffset(const SpriteLine& s, u32 tx, u32 ty) {
    u32 base = s.attr2 & 0x3FF;
    if constexpr (Colour256) {
        u32 tile = base + (ty >> 3) * s.rowStride + (tx >> 3) * 2;
        return kObjTiles + tile * 32 + (ty & 7) * 8 + (tx & 7);
    } else {
        u32 tile = base + (ty >> 3) * s.rowStride + (tx >> 3);
        return kObjTiles + tile * 32 + (ty & 7) * 4 + ((tx & 7) >> 1);
    }
}

// The texel's palette index within the object palette (0 = transparent); beyond the end of
// VRAM it reads 0.
template <bool Colour256> u32 Texel(const SpriteLine& s, u32 tx, u32 ty) {
    u32 offset = TexelOffset<Colour256>(s, tx, ty);
    if (offset >= kVramSize) {
        return 0;
    }
    u32 byte = Machine.Vram[offset];
    if constexpr (Colour256) {
        return byte;
    } else {
        u32 nibble = (tx & 1) ? byte >> 4 : byte & 15;
        return nibble ? ((s.attr2 >> 12) << 4) | nibble : 0;
    }
}

// Stores one opaque texel at screen column x.
template <bool ObjWindow> inline void PutTexel(u32 x, u32 value, u32 nibble) {
    VideoState& v = Machine.Video;
    if constexpr (ObjWindow) {
        v.ObjWindowMask[x >> 5] |= 0x80000000u >> (x & 31);
    } else {
        u32& flags = v.LineMasks[kObjFlagsWord + (x >> 3)];
        u32 shift = 4 * (x & 7);
        u32 current = (flags >> shift) & 15;
        u32 front = (current & 8) ? current & 3 : 8;
        // Entries are visited from 126 down, so among equal priorities the lower entry wins.
        if (front >= (nibble & 3)) {
            v.LayerLines[kObjRow][kRowSlack + x] = static_cast<u8>(value);
            flags = (flags & ~(15u << shift)) | (nibble << shift);
        }
    }
}

// One tile row of texels (8 indices or nibbles, leftmost lowest); 0 beyond the end of VRAM.
template <bool Colour256> u64 TileRow(const SpriteLine& s, u32 tileColumn, u32 ty) {
    u32 offset = TexelOffset<Colour256>(s, tileColumn * 8, ty);
    if constexpr (Colour256) {
        return VramLoad<u64>(offset);
    } else {
        return VramLoad<u32>(offset);
    }
}

// Walks the row of texels tile by tile, reloading the tile row only when the texel column
// enters another tile.
template <bool Colour256, bool ObjWindow, bool Mosaic>
void DrawRegularRow(const SpriteLine& s, u32 ty, u32 nibble) {
    bool flip = s.attr1 & 0x1000;
    u32 mosaicW = Mosaic ? MosaicWidth<true>() : 1;
    u32 bank = (s.attr2 >> 12) << 4;
    u32 loadedColumn = ~0u;
    u64 row = 0;
    u32 x = s.screenX;
    for (u32 c = s.firstColumn; c < s.endColumn; ++c, ++x) {
        u32 column = Mosaic ? c - c % mosaicW : c;
        u32 tx = flip ? s.width - 1 - column : column;
        if ((tx >> 3) != loadedColumn) {
            loadedColumn = tx >> 3;
            row = TileRow<Colour256>(s, loadedColumn, ty);
        }
        if (row == 0) {
            continue;
        }
        u32 value;
        if constexpr (Colour256) {
            value = static_cast<u32>(row >> (8 * (tx & 7))) & 0xFF;
        } else {
            value = static_cast<u32>(row >> (4 * (tx & 7))) & 15;
            value = value ? bank | value : 0;
        }
        if (value) {
            PutTexel<ObjWindow>(x, value, nibble);
        }
    }
}

template <bool Colour256, bool ObjWindow> void DrawRegular(const SpriteLine& s, u32 nibble) {
    u32 ty = s.row;
    if (s.attr1 & 0x2000) {
        ty = s.height - 1 - ty;
    }
    if (s.attr0 & 0x1000) {
        ty -= ty % MosaicHeight<true>();
        DrawRegularRow<Colour256, ObjWindow, true>(s, ty, nibble);
    } else {
        DrawRegularRow<Colour256, ObjWindow, false>(s, ty, nibble);
    }
}

template <bool Colour256, bool ObjWindow> void DrawAffine(const SpriteLine& s, u32 nibble) {
    u32 group = ((s.attr1 >> 9) & 31) * 32;
    i32 pa = static_cast<i16>(Oam16(group + 6));
    i32 pb = static_cast<i16>(Oam16(group + 14));
    i32 pc = static_cast<i16>(Oam16(group + 22));
    i32 pd = static_cast<i16>(Oam16(group + 30));
    i32 ix = static_cast<i32>(s.firstColumn) - static_cast<i32>(s.areaW / 2);
    i32 iy = static_cast<i32>(s.row) - static_cast<i32>(s.areaH / 2);
    // Texture position in 8.8 fixed point, measured from the texture's centre.
    i32 tx8 = pa * ix + pb * iy + static_cast<i32>(s.width * 128);
    i32 ty8 = pc * ix + pd * iy + static_cast<i32>(s.height * 128);
    u32 limitX = s.width * 256, limitY = s.height * 256;
    u32 x = s.screenX;
    for (u32 c = s.firstColumn; c < s.endColumn; ++c, ++x, tx8 += pa, ty8 += pc) {
        if (static_cast<u32>(tx8) >= limitX || static_cast<u32>(ty8) >= limitY) {
            continue;
        }
        u32 value = Texel<Colour256>(s, static_cast<u32>(tx8) >> 8, static_cast<u32>(ty8) >> 8);
        if (value) {
            PutTexel<ObjWindow>(x, value, nibble);
        }
    }
}

using SpriteDrawer = void (*)(const SpriteLine&, u32);

// By affine, 256 colours, OBJ window.
constexpr SpriteDrawer kDrawers[8] = {
    DrawRegular<false, false>, DrawRegular<false, true>, DrawRegular<true, false>, DrawRegular<true, true>,
    DrawAffine<false, false>,  DrawAffine<false, true>,  DrawAffine<true, false>,  DrawAffine<true, true>,
};

// Places the sprite on the line; false when it does not touch it.
bool PlaceSprite(SpriteLine& s, u32 line, bool oneDimensional) {
    u32 affine = s.attr0 & 0x100;
    u32 shape = (s.attr0 >> 14) * 4 + (s.attr1 >> 14);
    s.width = 1u << kWidthShift[shape];
    s.height = 1u << kHeightShift[shape];
    bool doubled = affine && (s.attr0 & 0x200);
    s.areaW = doubled ? 2 * s.width : s.width;
    s.areaH = doubled ? 2 * s.height : s.height;
    // Vertically the area wraps from line 255 to line 0.
    u32 y = s.attr0 & 0xFF;
    u32 row = (line - y) & 255;
    if (row >= s.areaH) {
        return false;
    }
    s.row = row;
    // Horizontally it wraps from column 511 to column 0.
    u32 x = s.attr1 & 0x1FF;
    if (x < kScreenWidth) {
        s.firstColumn = 0;
        s.screenX = x;
        s.endColumn = s.areaW < kScreenWidth - x ? s.areaW : kScreenWidth - x;
    } else if (x + s.areaW > 512) {
        s.firstColumn = 512 - x;
        s.screenX = 0;
        s.endColumn = s.areaW;
    } else {
        return false;
    }
    bool colour256 = s.attr0 & 0x2000;
    if (!oneDimensional) {
        s.rowStride = 32;
        if (colour256) {
            s.attr2 &= ~1u;
        }
    } else {
        s.rowStride = colour256 ? s.width / 4 : s.width / 8;
    }
    return true;
}

} // namespace

int RenderSprites() {
    u32 dispcnt = Reg16(kDispcnt);
    if (!(dispcnt & 0x1000)) {
        return 0;
    }
    bool oneDimensional = dispcnt & 0x40;
    u32 line = Vcount();
    // Entry 127 is never drawn.
    for (u32 entry = 127; entry-- > 0;) {
        SpriteLine s;
        s.attr0 = Oam16(entry * 8);
        if ((s.attr0 & 0x300) == 0x200) {
            continue; // regular sprite, disabled
        }
        s.attr1 = Oam16(entry * 8 + 2);
        s.attr2 = Oam16(entry * 8 + 4);
        if (!PlaceSprite(s, line, oneDimensional)) {
            continue;
        }
        u32 mode = (s.attr0 >> 10) & 3;
        bool objWindow = mode >= 2;
        u32 nibble = 8 | (mode == 1 ? 4 : 0) | ((s.attr2 >> 10) & 3);
        u32 slot = ((s.attr0 & 0x100) ? 4 : 0) | ((s.attr0 & 0x2000) ? 2 : 0) | (objWindow ? 1 : 0);
        kDrawers[slot](s, nibble);
    }
    return 1;
}
