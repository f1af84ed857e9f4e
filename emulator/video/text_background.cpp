// Text (tiled) backgrounds: one line of a background's tile map, decoded a tile row at a
// time into a LayerLines row.
#include "video/layer_renderers.h"
#include "video/layer_row.h"
#include "video/tile_row.h"
#include "video/video_registers.h"

#include <cstring>

namespace video {
namespace {

// The eight palette indices of one tile row, left pixel in the low byte; rowOffsets holds the
// byte offset of the line's row within a tile and of its vertically flipped row.
template <bool Colour256> u64 DecodeTileRow(u32 entry, const u32* rowOffsets, u32 charBase) {
    u32 offset = rowOffsets[(entry >> 11) & 1];
    bool flip = entry & 0x400;
    if constexpr (Colour256) {
        return DecodeRow256(VramLoad<u64>(charBase + (entry & 0x3FF) * 64 + offset), flip);
    } else {
        // 16-colour rows are at most 0xC000 + 1023 * 32 + 28 bytes in: always inside Vram.
        u32 w = bus::LoadLe<u32>(&Machine.Vram[charBase + (entry & 0x3FF) * 32 + offset]);
        return DecodeRow16(w, flip, (entry >> 12) << 4);
    }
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
    u8* end = out + (fine ? 31 : 30) * 8;
    for (; out != end; out += 8, entry += 2) {
        bus::StoreLe<u64>(out, DecodeTileRow<Colour256>(bus::LoadLe<u16>(entry), rowOffsets, charBase));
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
