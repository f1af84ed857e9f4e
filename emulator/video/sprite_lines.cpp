// The per-line sprite index. It is a cache of OAM, not machine state: it keeps a copy of the
// OAM it was built from, and a line that finds OAM changed re-indexes the entries whose
// placement attributes differ, whoever wrote them (CPU, DMA, a loaded state).
#include "video/sprite_lines.h"

#include "bus/memory_regions.h"
#include "core/frame.h"
#include "core/machine_state.h"

#include <cstring>

namespace video {
namespace {

struct SpriteIndex {
    u8 oam[kOamSize];
    u64 lines[kVisibleLines][2];
    bool built = false;
};

SpriteIndex index;

// The attribute bits that decide the lines an entry covers: attr0's Y, mode and shape,
// attr1's size.
u32 PlacementKey(const u8* oam, u32 entry) {
    u32 attr0 = bus::LoadLe<u16>(oam + entry * 8);
    u32 attr1 = bus::LoadLe<u16>(oam + entry * 8 + 2);
    return (attr0 & 0xC3FF) | (attr1 & 0xC000) << 16;
}

// Sets (Add) or clears entry's bit on the drawn lines its area covers; the area wraps from
// line 255 to line 0.
template <bool Add> void MarkLines(u32 key, u32 entry) {
    if ((key & 0x300) == 0x200) {
        return; // regular sprite, disabled
    }
    u32 height = SpriteAreaHeight(key & 0xFFFF, key >> 16);
    u32 top = key & 0xFF;
    u64 bit = 1ull << (entry & 63);
    for (u32 r = 0; r < height; ++r) {
        u32 line = (top + r) & 255;
        if (line < kVisibleLines) {
            u64& word = index.lines[line][entry >> 6];
            word = Add ? word | bit : word & ~bit;
        }
    }
}

void Refresh() {
    const u8* oam = Machine.Oam;
    if (!index.built) {
        std::memset(index.lines, 0, sizeof(index.lines));
        // Entry 127 is never drawn.
        for (u32 entry = 0; entry < 127; ++entry) {
            MarkLines<true>(PlacementKey(oam, entry), entry);
        }
        std::memcpy(index.oam, oam, kOamSize);
        index.built = true;
        return;
    }
    for (u32 entry = 0; entry < 127; ++entry) {
        u32 before = PlacementKey(index.oam, entry);
        u32 now = PlacementKey(oam, entry);
        if (before != now) {
            MarkLines<false>(before, entry);
            MarkLines<true>(now, entry);
        }
    }
    std::memcpy(index.oam, oam, kOamSize);
}

} // namespace

const u64* SpritesOnLine(u32 line) {
    if (!index.built || std::memcmp(index.oam, Machine.Oam, kOamSize) != 0) {
        Refresh();
    }
    return index.lines[line];
}

} // namespace video
