// Sprites: the objects that touch the current line. Each sprite's line is decoded into a
// buffer of texels in screen order (a tile row at a time for regular sprites), then merged
// eight pixels at a time into LayerLines row 4 and ObjFlags, or into ObjWindowMask for
// OBJ-window sprites.
#include "core/frame.h"
#include "video/layer_renderers.h"
#include "video/layer_row.h"
#include "video/sprite_lines.h"
#include "video/tile_row.h"
#include "video/video_registers.h"

#include <cstring>

using namespace video;

namespace {

constexpr u32 kObjTiles = 0x10000;
// In the bitmap modes the bitmaps take VRAM up to here: object tile numbers below 512 show
// nothing.
constexpr u32 kBitmapModeObjTiles = 0x14000;
// The widest drawn area: a double-size 64-pixel sprite.
constexpr u32 kMaxAreaWidth = 128;

u32 Oam16(u32 offset) {
    return bus::LoadLe<u16>(&Machine.Oam[offset]);
}

// One sprite's placement on the current line.
struct SpriteLine {
    const SpritePlacement& p;
    u32 row;       // line within the area
    u32 tile;      // first tile number
    u32 rowStride; // tiles from one tile row to the next
};

// Byte offset in Vram of the tile row ty of tile column tileColumn; a 256-colour tile takes
// two tile numbers.
template <bool Colour256> u32 TileRowOffset(const SpriteLine& s, u32 tileColumn, u32 ty) {
    u32 tile = s.tile + (ty >> 3) * s.rowStride + tileColumn * (Colour256 ? 2 : 1);
    return kObjTiles + tile * 32 + (ty & 7) * (Colour256 ? 8 : 4);
}

// A load of object tile data; in the bitmap modes, below their object tiles it yields 0
// (transparent). Loads are of aligned units, wholly on one side.
template <bool BitmapMode, typename T> T ObjTileLoad(u32 offset) {
    if constexpr (BitmapMode) {
        if (offset < kBitmapModeObjTiles) {
            return 0;
        }
    }
    return VramLoad<T>(offset);
}

// Column c of the area is texels[c]; the eight bytes on either side of the area are slack
// that the merge's group loads may touch, and must read as transparent.
struct TexelLine {
    alignas(8) u8 bytes[8 + kMaxAreaWidth + 8];
    u8* Columns() { return bytes + 8; }
};

// Regular sprites: whole tile rows, mirrored per tile with horizontal flip.
template <bool BitmapMode, bool Colour256, bool Flip> void DecodeRegular(const SpriteLine& s, u8* texels) {
    u32 ty = s.row;
    if (s.p.attr1 & 0x2000) {
        ty = s.p.height - 1 - ty;
    }
    u32 mosaicW = 1;
    if (s.p.attr0 & 0x1000) {
        ty -= ty % MosaicHeight<true>();
        mosaicW = MosaicWidth<true>();
    }
    // Only the tiles on screen, unless a mosaic block may start in a tile off screen.
    u32 tiles = s.p.width >> 3;
    u32 firstTile = mosaicW > 1 ? 0 : s.p.firstColumn >> 3;
    u32 endTile = mosaicW > 1 ? tiles : (s.p.endColumn + 7) >> 3;
    u32 bank = (s.p.attr2 >> 12) << 4;
    // Tile columns are consecutive tiles (pairs of tile numbers with 256 colours); the
    // offsets are kept in locals, as the texel stores could alias the placement.
    constexpr u32 kColumnBytes = Colour256 ? 64 : 32;
    constexpr u32 kStep = Flip ? 0u - kColumnBytes : kColumnBytes;
    u32 offset = TileRowOffset<Colour256>(s, Flip ? tiles - 1 - firstTile : firstTile, ty);
    for (u32 k = firstTile; k < endTile; ++k, offset += kStep) {
        u64 row;
        if constexpr (Colour256) {
            row = DecodeRow256(ObjTileLoad<BitmapMode, u64>(offset), Flip);
        } else {
            row = DecodeRow16(ObjTileLoad<BitmapMode, u32>(offset), Flip, bank);
        }
        bus::StoreLe<u64>(texels + 8 * k, row);
    }
    // Blocks count from the sprite's left edge on screen, after the flip.
    if (mosaicW > 1) {
        ApplyHorizontalMosaic(texels, s.p.width, mosaicW);
    }
}

// Affine sprites: (tx8, ty8) steps by (PA, PC) per column, in 8.8 fixed point from the
// texture's centre; mosaic does not apply.
template <bool BitmapMode, bool Colour256> void DecodeAffine(const SpriteLine& s, u8* texels) {
    u32 group = ((s.p.attr1 >> 9) & 31) * 32;
    i32 pa = static_cast<i16>(Oam16(group + 6));
    i32 pb = static_cast<i16>(Oam16(group + 14));
    i32 pc = static_cast<i16>(Oam16(group + 22));
    i32 pd = static_cast<i16>(Oam16(group + 30));
    i32 ix = static_cast<i32>(s.p.firstColumn) - static_cast<i32>(s.p.areaW / 2);
    i32 iy = static_cast<i32>(s.row) - static_cast<i32>(s.p.areaH / 2);
    i32 tx8 = pa * ix + pb * iy + static_cast<i32>(s.p.width * 128);
    i32 ty8 = pc * ix + pd * iy + static_cast<i32>(s.p.height * 128);
    u32 limitX = s.p.width * 256, limitY = s.p.height * 256;
    u32 bank = (s.p.attr2 >> 12) << 4;
    for (u32 c = s.p.firstColumn; c < s.p.endColumn; ++c, tx8 += pa, ty8 += pc) {
        u32 value = 0;
        if (static_cast<u32>(tx8) < limitX && static_cast<u32>(ty8) < limitY) {
            u32 tx = static_cast<u32>(tx8) >> 8, ty = static_cast<u32>(ty8) >> 8;
            u32 offset = TileRowOffset<Colour256>(s, tx >> 3, ty);
            if constexpr (Colour256) {
                value = ObjTileLoad<BitmapMode, u8>(offset + (tx & 7));
            } else {
                u32 nibble = (ObjTileLoad<BitmapMode, u8>(offset + ((tx & 7) >> 1)) >> (4 * (tx & 1))) & 15;
                value = nibble ? bank | nibble : 0;
            }
        }
        texels[c] = static_cast<u8>(value);
    }
}

using TexelDecoder = void (*)(const SpriteLine&, u8*);

// By affine, 256 colours, horizontal flip (regular only); one table for the tiled modes, one
// for the bitmap modes.
template <bool BitmapMode>
constexpr TexelDecoder kDecoders[6] = {
    DecodeRegular<BitmapMode, false, false>, DecodeRegular<BitmapMode, false, true>,
    DecodeRegular<BitmapMode, true, false>,  DecodeRegular<BitmapMode, true, true>,
    DecodeAffine<BitmapMode, false>,         DecodeAffine<BitmapMode, true>,
};

// Merges the decoded columns into the line, one group of eight screen pixels (one ObjFlags
// word) at a time. A pixel takes the sprite where it is opaque and no sprite of a smaller
// priority value is there yet: entries are visited from 126 down, so among equal priorities
// the lower entry, drawn later, wins.
void MergeTexels(const SpriteLine& s, const u8* texels, u32 nibble) {
    VideoState& v = Machine.Video;
    u32 x0 = static_cast<u32>(s.p.originX + static_cast<i32>(s.p.firstColumn));
    u32 x1 = static_cast<u32>(s.p.originX + static_cast<i32>(s.p.endColumn));
    u32 spriteFlags = nibble * 0x11111111u;
    // Per nibble, q + (8 - priority) reaches bit 3 exactly when q >= priority.
    u32 bias = (8 - (nibble & 3)) * 0x11111111u;
    u32 first = x0 >> 3, last = (x1 - 1) >> 3;
    // Group g's texels start at area column 8g - originX.
    const u8* source = texels + (static_cast<i32>(8 * first) - s.p.originX);
    u32* flagWords = v.LineMasks + kObjFlagsWord;
    u8* row = v.LayerLines[kObjRow] + kRowSlack;
    for (u32 g = first; g <= last; ++g, source += 8) {
        u64 value = bus::LoadLe<u64>(source);
        if (value == 0) {
            continue;
        }
        u32 current = flagWords[g];
        u64 opaqueBytes = OpaqueBytes(value);
        u32 opaque = CompactBytes(opaqueBytes & 0x0101010101010101ull) * 15;
        u8* at = row + 8 * g;
        // Usually no sprite is in the group yet: every opaque texel is written (transparent
        // texels are 0, so value is its opaque bytes).
        if (current == 0) {
            flagWords[g] = spriteFlags & opaque;
            bus::StoreLe<u64>(at, (bus::LoadLe<u64>(at) & ~opaqueBytes) | value);
            continue;
        }
        u32 behind = ((current & 0x33333333u) + bias) | ~current;
        u32 write = (((behind & 0x88888888u) >> 3) * 15) & opaque;
        if (write == 0) {
            continue;
        }
        flagWords[g] = (current & ~write) | (spriteFlags & write);
        // Often no earlier sprite is in front, and the opaque bytes are the ones written.
        u64 bytes = write == opaque ? opaqueBytes : ExpandNibbles(write) * 0x11;
        bus::StoreLe<u64>(at, (bus::LoadLe<u64>(at) & ~bytes) | (value & bytes));
    }
}

// OBJ-window sprites only mark their opaque pixels in ObjWindowMask (most significant bit
// first, so a group of eight is one byte of a word).
void MergeWindowTexels(const SpriteLine& s, const u8* texels) {
    u32 x0 = static_cast<u32>(s.p.originX + static_cast<i32>(s.p.firstColumn));
    u32 x1 = static_cast<u32>(s.p.originX + static_cast<i32>(s.p.endColumn));
    for (u32 g = x0 >> 3; g <= (x1 - 1) >> 3; ++g) {
        u64 value = bus::LoadLe<u64>(texels + (static_cast<i32>(8 * g) - s.p.originX));
        // Byte j's 0/1 lands on bit 63 - j: pixel j of the group becomes bit 7 - j.
        u64 ones = OpaqueBytes(value) & 0x0101010101010101ull;
        u32 bits = static_cast<u32>((ones * 0x8040201008040201ull) >> 56);
        Machine.Video.ObjWindowMask[g >> 2] |= bits << (24 - 8 * (g & 3));
    }
}

// Decodes and merges one listed entry's line.
void DrawSprite(const SpritePlacement& p, u32 line, u32 mapping, const TexelDecoder* decoders,
                TexelLine& texels) {
    SpriteLine s{p, (line - p.attr0) & 255, p.tile[mapping], p.rowStride[mapping]};
    u8* columns = texels.Columns();
    bus::StoreLe<u64>(columns - 8, 0);
    bus::StoreLe<u64>(columns + p.areaW, 0);
    decoders[p.decoder](s, columns);
    if (p.objNibble == 0) {
        MergeWindowTexels(s, columns);
    } else {
        MergeTexels(s, columns, p.objNibble);
    }
}

} // namespace

int RenderSprites() {
    u32 dispcnt = Reg16(kDispcnt);
    if (!(dispcnt & 0x1000)) {
        return 0;
    }
    u32 line = Vcount();
    if (line >= kVisibleLines) {
        return 1;
    }
    u32 mapping = (dispcnt >> 6) & 1;
    const TexelDecoder* decoders = (dispcnt & 7) >= 3 ? kDecoders<true> : kDecoders<false>;
    const u64* onLine = SpritesOnLine(line);
    const SpritePlacement* placements = SpritePlacements();
    TexelLine texels;
    // From entry 126 down (127 is never drawn): among equal priorities the lower entry wins.
    for (u32 half = 2; half-- > 0;) {
        for (u64 set = onLine[half]; set != 0;) {
            u32 bit = 63 - static_cast<u32>(__builtin_clzll(set));
            set &= ~(1ull << bit);
            DrawSprite(placements[half * 64 + bit], line, mapping, decoders, texels);
        }
    }
    return 1;
}
