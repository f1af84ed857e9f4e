// Text (tiled) backgrounds: one line of a background's tile map, decoded into a LayerLines
// row; many tiles at a time.
#include "video/byte_lanes.h"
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

// Where drawn pixels were transparent and where opaque (a byte lane set when any was).
struct Seen {
    Bytes16 transparent{}, opaque{};

    // Lines of opaque pixels only, as in the bottom layer of most pictures, and lines of
    // transparent ones only need no coverage read-back.
    GroupRange Groups() const {
        return !AnySet(opaque) ? kNoGroups : AnySet(transparent) ? kWholeRow : kSolidRow;
    }
};

// Whether the map entries hold one entry all along, as in the empty parts of a text layer.
bool OneEntry(const Halves8 (&entries)[4], u16 first) {
    return AllSet((entries[0] == first) & (entries[1] == first) & (entries[2] == first) &
                  (entries[3] == first));
}

// The 16 palette indices of two 16-colour tile rows, the first two (High clear) or last two
// of four. low and high hold the four rows' even and odd pixels, entries the four tiles' map
// entries, each byte doubled.
template <bool High> Bytes16 ExpandTilePair(Bytes16 low, Bytes16 high, Bytes16 entries, Seen& seen) {
    Bytes16 x = Interleave<High>(low, high);
    Bytes16 transparent = AsLanes<Bytes16>(x == 0);
    seen.transparent |= transparent;
    seen.opaque |= ~transparent;
    // Each entry's top byte (bank << 4 in its high nibble) spread over its tile's 8 pixels.
    Halves8 halves = AsLanes<Halves8>(entries);
    Words4 quads = AsLanes<Words4>(Interleave<High>(halves, halves));
    Bytes16 banks = AsLanes<Bytes16>(__builtin_shufflevector(quads, quads, 1, 1, 3, 3)) & 0xF0;
    return x | (banks & ~transparent); // colour 0 stays transparent
}

// 16-colour tiles in passes over the line: the tiles' row words (one load when the line
// repeats one entry), corrections for the rare flipped tiles, then the pixels four tiles at a
// time. out receives `tiles` tiles (30 or 31); entry holds 36 map entries. Returns the
// groups that may hold opaque pixels, solid when the tiles have no transparent pixel.
GroupRange DrawTiles16(u8* out, u32 tiles, const u8* entry, u32 rowOffset, u32 charBase) {
    constexpr u32 kGathered = 32;
    // At most 0xC000 + 1023 * 32 + 28 bytes in: always inside Vram.
    const u8* tileRows = Machine.Vram + charBase;
    auto flippedRow = [&](u32 e) {
        u32 w = bus::LoadLe<u32>(tileRows + (e & 0x3FF) * 32 + ((e & 0x800) ? rowOffset ^ 28 : rowOffset));
        return (e & 0x400) ? ReverseNibbles(w) : w;
    };
    Halves8 entries[4] = {LoadLanes<Halves8>(entry), LoadLanes<Halves8>(entry + 16),
                          LoadLanes<Halves8>(entry + 32), LoadLanes<Halves8>(entry + 48)};
    u16 first = bus::LoadLe<u16>(entry);
    alignas(16) u8 rows[kGathered * 4];
    if (OneEntry(entries, first)) {
        u32 w = flippedRow(first);
        if (w == 0) {
            std::memset(out, 0, tiles * 8);
            return kNoGroups;
        }
        for (u32 k = 0; k < kGathered; k += 4) {
            StoreLanes(rows + 4 * k, Words4{} + w);
        }
    } else {
        for (u32 k = 0; k < kGathered; ++k) {
            u32 e = bus::LoadLe<u16>(entry + 2 * k);
            std::memcpy(rows + 4 * k, tileRows + (e & 0x3FF) * 32 + rowOffset, 4);
        }
        if (AnySet((entries[0] | entries[1] | entries[2] | entries[3]) & 0x0C00)) {
            for (u32 k = 0; k < kGathered; ++k) {
                bus::StoreLe<u32>(rows + 4 * k, flippedRow(bus::LoadLe<u16>(entry + 2 * k)));
            }
        }
    }
    Seen seen;
    // count (2-4) tiles from tile k on; the row ends after the last tiles.
    auto expand = [&](u32 k, u32 count) {
        Bytes16 w = LoadLanes<Bytes16>(rows + 4 * k);
        Bytes16 low = w & 15, high = w >> 4;
        Bytes16 e = LoadLanes<Bytes16>(entry + 2 * k); // the first four entries are used
        Bytes16 doubled = Interleave<false>(e, e);
        Bytes16 pixels = ExpandTilePair<false>(low, high, doubled, seen);
        StoreLanes(out + 8 * k, pixels);
        if (count > 2) {
            pixels = ExpandTilePair<true>(low, high, doubled, seen);
            std::memcpy(out + 8 * k + 16, &pixels, count > 3 ? 16 : 8);
        }
    };
    for (u32 k = 0; k < 28; k += 4) {
        expand(k, 4);
    }
    expand(28, tiles - 28);
    return seen.Groups();
}

// 256-colour tiles: a tile row is its eight pixels as they stand, copied straight to the
// row: plainly when no tile is flipped, else each by its flips, one load when the line
// repeats one entry. pixels + kRowSlack receives pixel 0 (the first tile starts `fine`
// pixels before it); entry holds 36 map entries. Returns the groups that may hold opaque
// pixels, solid when the line has no transparent pixel.
GroupRange DrawTiles256(u8* pixels, u32 fine, const u8* entry, const u32* rowOffsets, u32 charBase) {
    u8* out = pixels + kRowSlack - fine;
    u32 tiles = fine ? 31 : 30;
    Halves8 entries[4] = {LoadLanes<Halves8>(entry), LoadLanes<Halves8>(entry + 16),
                          LoadLanes<Halves8>(entry + 32), LoadLanes<Halves8>(entry + 48)};
    u16 first = bus::LoadLe<u16>(entry);
    Halves8 flips = (entries[0] | entries[1] | entries[2] | entries[3]) & 0x0C00;
    // Tiles 768 on (both bits 8 and 9 set) of character base 3 reach past the end of Vram.
    auto high = [](Halves8 e) { return (e & 0x300) == 0x300; };
    bool beyond = charBase == 0xC000 &&
                  AnySet(high(entries[0]) | high(entries[1]) | high(entries[2]) | high(entries[3]));
    auto put = [&](u32 k, u64 w) { bus::StoreLe<u64>(out + 8 * k, w); };
    // Each tile's row by its flips, through load(offset in Vram).
    auto flipped = [&](auto load) {
        for (u32 k = 0; k < tiles; ++k) {
            u32 e = bus::LoadLe<u16>(entry + 2 * k);
            put(k, DecodeRow256(load(charBase + (e & 0x3FF) * 64 + rowOffsets[(e >> 11) & 1]), e & 0x400));
        }
    };
    if (OneEntry(entries, first)) {
        // Lines of one entry all along tell empty and opaque rows from the one row. Telling
        // other lines apart costs more than their coverage read-back saves.
        u64 w = DecodeTileRow256(first, rowOffsets, charBase);
        if (w == 0) {
            std::memset(out, 0, tiles * 8);
            return kNoGroups;
        }
        for (u32 k = 0; k < tiles; ++k) {
            put(k, w);
        }
        // A zero byte sets the top bit of its byte in (w - 0x01...) & ~w; only lower zero bytes can set
        // others.
        return {0, kScreenWidth / 8, ((w - 0x0101010101010101ull) & ~w & 0x8080808080808080ull) == 0};
    }
    if (beyond) {
        flipped([](u32 at) { return VramLoad<u64>(at); });
    } else if (AnySet(flips)) {
        // Below character base 3, or with tiles below 768: at most 0xC000 + 767 * 64 + 64
        // bytes in, inside Vram.
        flipped([](u32 at) { return bus::LoadLe<u64>(Machine.Vram + at); });
    } else {
        const u8* tileRows = Machine.Vram + charBase + rowOffsets[0];
        for (u32 k = 0; k < tiles; ++k) {
            put(k, bus::LoadLe<u64>(tileRows + (bus::LoadLe<u16>(entry + 2 * k) & 0x3FF) * 64));
        }
    }
    return kWholeRow;
}

// Writes the line's tiles so that pixel 0 lands at pixels + kRowSlack; the partial first
// tile spills into the slack before it. Returns the groups that may hold opaque pixels.
template <bool Colour256> GroupRange DrawTextTiles(u8* pixels, u32 b) {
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
    // The map row as one run of entries, repeated so that the line's columns read on without
    // wrapping: 32 of them, and 4 more for whole 16-byte loads. Maps are at most 0xF800 +
    // 0x2000 bytes in: always inside Vram. A 512-pixel-wide map continues in the next 2 KB
    // block.
    alignas(8) u8 entries[(64 + 36) * 2];
    std::memcpy(entries, &Machine.Vram[mapRow], 64);
    std::memcpy(entries + 64, &Machine.Vram[mapRow + ((size & 1) ? 0x800 : 0)], 64);
    std::memcpy(entries + 128, entries, 72);
    const u8* entry = entries + ((hofs >> 3) & ((size & 1) ? 63 : 31)) * 2;
    u32 charBase = ((control >> 2) & 3) * 0x4000;
    constexpr u32 kRowBytes = Colour256 ? 8 : 4;
    const u32 rowOffsets[2] = {(ty & 7) * kRowBytes, (7 - (ty & 7)) * kRowBytes};
    u32 fine = hofs & 7;
    if constexpr (Colour256) {
        return DrawTiles256(pixels, fine, entry, rowOffsets, charBase);
    } else {
        return DrawTiles16(pixels + kRowSlack - fine, fine ? 31 : 30, entry, rowOffsets[0], charBase);
    }
}

template <bool Over> void RenderTextBg(u8* row, u32 b) {
    u32 control = Reg16(kBgControl + 2 * b);
    RenderLayerRow<Over>(row, b, control, [&](u8* pixels) {
        return (control & 0x80) ? DrawTextTiles<true>(pixels, b) : DrawTextTiles<false>(pixels, b);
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
