// Text (tiled) backgrounds: one line of a background's tile map, decoded a tile row at a
// time into a LayerLines row.
#include "video/layer_renderers.h"
#include "video/layer_row.h"
#include "video/tile_row.h"
#include "video/video_registers.h"

namespace video {
namespace {

// The eight palette indices of one tile row, left pixel in the low byte.
template <bool Colour256> u64 DecodeTileRow(u32 entry, u32 charBase, u32 py) {
    u32 tile = entry & 0x3FF;
    if (entry & 0x800) {
        py = 7 - py;
    }
    bool flip = entry & 0x400;
    if constexpr (Colour256) {
        return DecodeRow256(VramLoad<u64>(charBase + tile * 64 + py * 8), flip);
    } else {
        return DecodeRow16(VramLoad<u32>(charBase + tile * 32 + py * 4), flip, (entry >> 12) << 4);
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
    u32 widthMask = (size & 1) ? 511 : 255;
    u32 heightMask = (size & 2) ? 511 : 255;
    u32 ty = (vofs + line) & heightMask;
    u32 mapRow = ((control >> 8) & 31) * 0x800 + ((ty & 255) >> 3) * 64;
    if (ty & 256) {
        mapRow += size == 3 ? 0x1000 : 0x800;
    }
    u32 charBase = ((control >> 2) & 3) * 0x4000;
    u32 py = ty & 7;
    u32 fine = hofs & 7;
    u32 tx = hofs & widthMask & ~7u;
    u32 tiles = fine ? 31 : 30;
    u8* out = pixels + kRowSlack - fine;
    for (u32 t = 0; t < tiles; ++t) {
        // Maps are at most 0xF800 + 0x2000 bytes in: always inside Vram.
        u32 entryOffset = mapRow + ((tx & 255) >> 3) * 2 + ((tx & 256) ? 0x800 : 0);
        u32 entry = bus::LoadLe<u16>(&Machine.Vram[entryOffset]);
        bus::StoreLe<u64>(out, DecodeTileRow<Colour256>(entry, charBase, py));
        out += 8;
        tx = (tx + 8) & widthMask;
    }
}

template <bool Over> void RenderTextBg(u8* row, u32 b) {
    u32 control = Reg16(kBgControl + 2 * b);
    RenderLayerRow<Over>(row, b, control, [&](u8* pixels) {
        if (control & 0x80) {
            DrawTextTiles<true>(pixels, b);
        } else {
            DrawTextTiles<false>(pixels, b);
        }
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
