// The per-line sprite index. It is a cache of OAM, not machine state: it keeps a copy of the
// OAM it was built from, and a line that finds OAM changed re-places the entries whose
// attributes differ, whoever wrote them (CPU, DMA, a loaded state). OAM is compared with the
// copy only after a counted store and once in every frame (host code may write OAM between
// frames without counting).
#include "video/sprite_lines.h"

#include "bus/memory_regions.h"
#include "core/frame.h"
#include "core/machine_state.h"
#include "core/memory_writes.h"

#include <cstring>

namespace video {
namespace {

// log2 of the width by shape * 4 + size (shape 3 as shape 0).
constexpr u8 kWidthShift[16] = {3, 4, 5, 6, 4, 5, 5, 6, 3, 3, 4, 5, 3, 4, 5, 6};

struct SpriteIndex {
    u8 oam[kOamSize];
    SpritePlacement placements[128];
    u64 lines[kVisibleLines][2];
    bool built = false;
    u32 oamWrites = 0; // MemoryWrites.Oam and the frame at the last comparison
    u32 frame = 0;
};

SpriteIndex index;

SpritePlacement Place(const u8* oam, u32 entry) {
    SpritePlacement p{};
    p.attr0 = bus::LoadLe<u16>(oam + entry * 8);
    p.attr1 = bus::LoadLe<u16>(oam + entry * 8 + 2);
    p.attr2 = bus::LoadLe<u16>(oam + entry * 8 + 4);
    u32 shape = (p.attr0 >> 14) * 4 + (p.attr1 >> 14);
    u32 doubled = (p.attr0 & 0x300) == 0x300 ? 1 : 0;
    p.width = 1u << kWidthShift[shape];
    p.height = 1u << kSpriteHeightShift[shape];
    p.areaW = p.width << doubled;
    p.areaH = p.height << doubled;
    // Horizontally the area wraps from column 511 to column 0.
    u32 x = p.attr1 & 0x1FF;
    bool onScreen = true;
    if (x < kScreenWidth) {
        p.originX = static_cast<i32>(x);
        p.firstColumn = 0;
        p.endColumn = p.areaW < kScreenWidth - x ? p.areaW : kScreenWidth - x;
    } else if (x + p.areaW > 512) {
        p.originX = static_cast<i32>(x) - 512;
        p.firstColumn = 512 - x;
        p.endColumn = p.areaW;
    } else {
        onScreen = false;
    }
    p.listed = onScreen && (p.attr0 & 0x300) != 0x200; // 0x200: a regular sprite, disabled
    bool affine = p.attr0 & 0x100, colour256 = p.attr0 & 0x2000;
    p.decoder =
        static_cast<u8>(affine ? 4 | (colour256 ? 1 : 0) : (colour256 ? 2 : 0) | ((p.attr1 >> 12) & 1));
    // ObjFlags: bit 3 present, bit 2 semi-transparent, bits 0-1 the priority.
    u32 mode = (p.attr0 >> 10) & 3;
    p.objNibble = static_cast<u8>(mode >= 2 ? 0 : 8 | (mode == 1 ? 4 : 0) | ((p.attr2 >> 10) & 3));
    // A 256-colour tile pair starts at an even number in 2D mapping; in 1D mapping the rows
    // follow each other.
    u32 tile = p.attr2 & 0x3FF;
    p.tile[0] = static_cast<u16>(colour256 ? tile & ~1u : tile);
    p.tile[1] = static_cast<u16>(tile);
    p.rowStride[0] = 32;
    p.rowStride[1] = static_cast<u16>(colour256 ? p.width / 4 : p.width / 8);
    return p;
}

// Sets (Add) or clears entry's bit on the drawn lines its area covers; the area wraps from
// line 255 to line 0.
template <bool Add> void MarkLines(const SpritePlacement& p, u32 entry) {
    if (!p.listed) {
        return;
    }
    u32 top = p.attr0 & 0xFF;
    u64 bit = 1ull << (entry & 63);
    for (u32 r = 0; r < p.areaH; ++r) {
        u32 line = (top + r) & 255;
        if (line < kVisibleLines) {
            u64& word = index.lines[line][entry >> 6];
            word = Add ? word | bit : word & ~bit;
        }
    }
}

bool SameLines(const SpritePlacement& a, const SpritePlacement& b) {
    return a.listed == b.listed &&
           (!a.listed || ((a.attr0 & 0xFF) == (b.attr0 & 0xFF) && a.areaH == b.areaH));
}

// Attributes 0-2 of an entry (attribute 3 is a parameter word, read when drawing).
u64 Attributes(const u8* oam, u32 entry) {
    return bus::LoadLe<u64>(oam + entry * 8) & 0xFFFFFFFFFFFFull;
}

void Refresh() {
    const u8* oam = Machine.Oam;
    // Entry 127 is never drawn.
    if (!index.built) {
        std::memset(index.lines, 0, sizeof(index.lines));
        for (u32 entry = 0; entry < 127; ++entry) {
            index.placements[entry] = Place(oam, entry);
            MarkLines<true>(index.placements[entry], entry);
        }
        std::memcpy(index.oam, oam, kOamSize);
        index.built = true;
        return;
    }
    for (u32 entry = 0; entry < 127; ++entry) {
        if (Attributes(index.oam, entry) == Attributes(oam, entry)) {
            continue;
        }
        SpritePlacement& before = index.placements[entry];
        SpritePlacement now = Place(oam, entry);
        if (!SameLines(before, now)) {
            MarkLines<false>(before, entry);
            MarkLines<true>(now, entry);
        }
        before = now;
    }
    std::memcpy(index.oam, oam, kOamSize);
}

} // namespace

const u64* SpritesOnLine(u32 line) {
    if (!index.built || index.oamWrites != MemoryWrites.Oam || index.frame != Machine.FrameCounter) {
        if (!index.built || std::memcmp(index.oam, Machine.Oam, kOamSize) != 0) {
            Refresh();
        }
        index.oamWrites = MemoryWrites.Oam;
        index.frame = Machine.FrameCounter;
    }
    return index.lines[line];
}

const SpritePlacement* SpritePlacements() {
    return index.placements;
}

} // namespace video
