// Text (tiled) backgrounds: one line of a background's tile map, decoded a tile row at a
// time into a LayerLines row.
#include "video/layer_renderers.h"
#include "video/layer_row.h"
#include "video/tile_row.h"
#include "video/video_registers.h"

#include <cstring>

namespace video {
namespace {

// The eight palette indices of a 256-colour tile row, left pixel in the low byte; rowOffsets
// holds the byte offset of the line's row within a tile and of its vertically flipped row.
u64 DecodeTileRow256(u32 entry, const u32* rowOffsets, u32 charBase) {
    u32 offset = rowOffsets[(entry >> 11) & 1];
    return DecodeRow256(VramLoad<u64>(charBase + (entry & 0x3FF) * 64 + offset), entry & 0x400);
}

using Bytes16 = u8 __attribute__((vector_size(16)));
using Halves8 = u16 __attribute__((vector_size(16)));
using Words4 = u32 __attribute__((vector_size(16)));
using Longs2 = u64 __attribute__((vector_size(16)));

template <typename V> V Load(const u8* p) {
    V v;
    std::memcpy(&v, p, sizeof(v));
    return v;
}

// Interleaves of the low or high halves of two vectors (lane i of a, then lane i of b).
template <bool High> Bytes16 Interleave(Bytes16 a, Bytes16 b) {
    if constexpr (High) {
        return __builtin_shufflevector(a, b, 8, 24, 9, 25, 10, 26, 11, 27, 12, 28, 13, 29, 14, 30, 15, 31);
    } else {
        return __builtin_shufflevector(a, b, 0, 16, 1, 17, 2, 18, 3, 19, 4, 20, 5, 21, 6, 22, 7, 23);
    }
}

template <bool High> Halves8 Interleave(Halves8 a, Halves8 b) {
    if constexpr (High) {
        return __builtin_shufflevector(a, b, 4, 12, 5, 13, 6, 14, 7, 15);
    } else {
        return __builtin_shufflevector(a, b, 0, 8, 1, 9, 2, 10, 3, 11);
    }
}

// The 16 palette indices of two 16-colour tile rows, the first two (High clear) or last two
// of four. low and high hold the four rows' even and odd pixels, entries the four tiles' map
// entries, each byte doubled.
template <bool High> Bytes16 ExpandTilePair(Bytes16 low, Bytes16 high, Bytes16 entries) {
    Bytes16 x = Interleave<High>(low, high);
    // Each entry's top byte (bank << 4 in its high nibble) spread over its tile's 8 pixels.
    Words4 quads = reinterpret_cast<Words4>(Interleave<High>(Halves8(entries), Halves8(entries)));
    Bytes16 banks = reinterpret_cast<Bytes16>(__builtin_shufflevector(quads, quads, 1, 1, 3, 3)) & 0xF0;
    return x | (banks & ~reinterpret_cast<Bytes16>(x == 0)); // colour 0 stays transparent
}

// 16-colour tiles in passes over the line: the tiles' row words, corrections for the rare
// flipped tiles, then the pixels four tiles at a time. out receives `tiles` tiles (30 or
// 31); entry holds 32 map entries.
void DrawTiles16(u8* out, u32 tiles, const u8* entry, u32 rowOffset, u32 charBase) {
    constexpr u32 kGathered = 32;
    // At most 0xC000 + 1023 * 32 + 28 bytes in: always inside Vram.
    const u8* tileRows = Machine.Vram + charBase;
    alignas(16) u8 rows[kGathered * 4];
    auto gather = [&](u32 k) {
        u32 e = bus::LoadLe<u16>(entry + 2 * k);
        std::memcpy(rows + 4 * k, tileRows + (e & 0x3FF) * 32 + rowOffset, 4);
    };
    for (u32 k = 0; k < kGathered; k += 4) {
        gather(k), gather(k + 1), gather(k + 2), gather(k + 3);
    }
    Halves8 any = Load<Halves8>(entry) | Load<Halves8>(entry + 16) | Load<Halves8>(entry + 32) |
                  Load<Halves8>(entry + 48);
    Longs2 anyPairs = reinterpret_cast<Longs2>(any);
    if ((anyPairs[0] | anyPairs[1]) & 0x0C000C000C000C00ull) {
        for (u32 k = 0; k < kGathered; ++k) {
            u32 e = bus::LoadLe<u16>(entry + 2 * k);
            u32 w =
                bus::LoadLe<u32>(tileRows + (e & 0x3FF) * 32 + ((e & 0x800) ? rowOffset ^ 28 : rowOffset));
            bus::StoreLe<u32>(rows + 4 * k, (e & 0x400) ? ReverseNibbles(w) : w);
        }
    }
    auto expand = [&](u32 k, u8* to, u32 bytes) {
        Bytes16 w = Load<Bytes16>(rows + 4 * k);
        Bytes16 low = w & 15, high = w >> 4;
        Bytes16 e = Load<Bytes16>(entry + 2 * k); // the first four entries are used
        Bytes16 doubled = Interleave<false>(e, e);
        Bytes16 pixels[2] = {ExpandTilePair<false>(low, high, doubled),
                             ExpandTilePair<true>(low, high, doubled)};
        std::memcpy(to, pixels, bytes);
    };
    for (u32 k = 0; k < 28; k += 4) {
        expand(k, out + 8 * k, 32);
    }
    // The last tiles without writing past the row.
    alignas(16) u8 tail[32];
    expand(28, tail, 32);
    std::memcpy(out + 8 * 28, tail, tiles > 30 ? 24 : 16);
}

// Writes the line's tiles so that pixel 0 lands at pixels + kRowSlack; the partial first
// tile spills into the slack before it.
template <bool Colour256> void DrawTextTiles(u8* pixels, u32 b) {
    u32 control = Reg16(kBgControl + 2 * b);
    u32 scroll = Reg32(kBgScroll + 4 * b);
    u32 hofs = scroll & 0x1FF;
    u32 vofs = (scroll >> 16) & 0x1FF;
    u32 line = Vcount();
    if (control & 0x40) {
        line -= line % MosaicHeight<false>();
    }
    u32 size = control >> 14;
    u32 heightMask = (size & 2) ? 511 : 255;
    u32 ty = (vofs + line) & heightMask;
    u32 mapRow = ((control >> 8) & 31) * 0x800 + ((ty & 255) >> 3) * 64;
    if (ty & 256) {
        mapRow += size == 3 ? 0x1000 : 0x800;
    }
    // The map row as one run of entries, repeated so that the line's 31 columns read on
    // without wrapping. Maps are at most 0xF800 + 0x2000 bytes in: always inside Vram. A
    // 512-pixel-wide map continues in the next 2 KB block.
    alignas(8) u8 entries[(64 + 31) * 2];
    std::memcpy(entries, &Machine.Vram[mapRow], 64);
    std::memcpy(entries + 64, &Machine.Vram[mapRow + ((size & 1) ? 0x800 : 0)], 64);
    if (size & 1) {
        std::memcpy(entries + 128, entries, 62);
    }
    const u8* entry = entries + ((hofs >> 3) & ((size & 1) ? 63 : 31)) * 2;
    u32 charBase = ((control >> 2) & 3) * 0x4000;
    constexpr u32 kRowBytes = Colour256 ? 8 : 4;
    const u32 rowOffsets[2] = {(ty & 7) * kRowBytes, (7 - (ty & 7)) * kRowBytes};
    u32 fine = hofs & 7;
    u8* out = pixels + kRowSlack - fine;
    u32 tiles = fine ? 31 : 30;
    if constexpr (Colour256) {
        for (u32 k = 0; k < tiles; ++k) {
            bus::StoreLe<u64>(out + 8 * k,
                              DecodeTileRow256(bus::LoadLe<u16>(entry + 2 * k), rowOffsets, charBase));
        }
    } else {
        DrawTiles16(out, tiles, entry, rowOffsets[0], charBase);
    }
}

template <bool Over> void RenderTextBg(u8* row, u32 b) {
    u32 control = Reg16(kBgControl + 2 * b);
    RenderLayerRow<Over>(row, b, control, [&](u8* pixels) {
        (control & 0x80) ? DrawTextTiles<true>(pixels, b) : DrawTextTiles<false>(pixels, b);
        return kWholeRow;
    });
}

} // namespace
} // namespace video

void RenderTextBgOpaque(u8* row, u32 b) {
    video::RenderTextBg<false>(row, b);
}
void RenderTextBgOver(u8* row, u32 b) {
    video::RenderTextBg<true>(row, b);
}
