// Rotation/scaling backgrounds: one line sampled along the transformed reference point,
// which then moves on to the next line.
#include "video/layer_renderers.h"
#include "video/layer_row.h"
#include "video/video_registers.h"

namespace video {
namespace {

struct ReferencePoint {
    i32& x;
    i32& y;
    i32& accumX;
    i32& accumY;
};

ReferencePoint ReferenceOf(u32 b) {
    MachineState& m = Machine;
    if (b == 2) {
        return {m.Bg2RefX, m.Bg2RefY, m.Bg2AccumX, m.Bg2AccumY};
    }
    return {m.Bg3RefX, m.Bg3RefY, m.Bg3AccumX, m.Bg3AccumY};
}

i32 Param(u32 b, u32 index) {
    return static_cast<i16>(Reg16(kBg2Params + (b - 2) * 0x10 + index * 2));
}

template <bool Wrap> void DrawAffinePixels(u8* pixels, u32 control, u32 x, u32 y, u32 pa, u32 pc) {
    u32 sizeBits = control >> 14;
    u32 n = 128u << sizeBits;
    u32 tilesPerRow = n >> 3;
    // Both stay inside the first 80 KB: screen base <= 0xF800 plus 16 KB, tiles <= 0xC000 + 16 KB.
    const u8* map = Machine.Vram + ((control >> 8) & 31) * 0x800;
    const u8* tiles = Machine.Vram + ((control >> 2) & 3) * 0x4000;
    u8* out = pixels + kRowSlack;
    for (u32 i = 0; i < kScreenWidth; ++i, x += pa, y += pc) {
        u32 tx = static_cast<u32>(static_cast<i32>(x) >> 8);
        u32 ty = static_cast<u32>(static_cast<i32>(y) >> 8);
        if constexpr (Wrap) {
            tx &= n - 1;
            ty &= n - 1;
        } else if (x >= n * 256 || y >= n * 256) { // negative positions compare as huge
            out[i] = 0;
            continue;
        }
        u32 tile = map[(ty >> 3) * tilesPerRow + (tx >> 3)];
        out[i] = tiles[tile * 64 + (ty & 7) * 8 + (tx & 7)];
    }
}

// Emulated fixed-point arithmetic wraps like the hardware's 32-bit registers.
void AddWrapping(i32& a, i32 b) {
    a = static_cast<i32>(static_cast<u32>(a) + static_cast<u32>(b));
}

// Vertical mosaic keeps the point at the block's first line; the steps of the block's
// lines are collected and added when the next block begins.
void AdvanceReference(u32 b, u32 control) {
    ReferencePoint ref = ReferenceOf(b);
    AddWrapping(ref.accumX, Param(b, 1));
    AddWrapping(ref.accumY, Param(b, 3));
    u32 height = MosaicHeight<false>();
    if ((control & 0x40) && height > 1 && (Vcount() + 1) % height != 0) {
        return;
    }
    AddWrapping(ref.x, ref.accumX);
    AddWrapping(ref.y, ref.accumY);
    ref.accumX = ref.accumY = 0;
}

template <bool Over> void RenderAffineBg(u8* row, u32 b) {
    u32 control = Reg16(kBgControl + 2 * b);
    ReferencePoint ref = ReferenceOf(b);
    u32 x = static_cast<u32>(ref.x), y = static_cast<u32>(ref.y);
    u32 pa = static_cast<u32>(Param(b, 0)), pc = static_cast<u32>(Param(b, 2));
    RenderLayerRow<Over>(row, b, control, [&](u8* pixels) {
        if (control & 0x2000) {
            DrawAffinePixels<true>(pixels, control, x, y, pa, pc);
        } else {
            DrawAffinePixels<false>(pixels, control, x, y, pa, pc);
        }
    });
    AdvanceReference(b, control);
}

} // namespace
} // namespace video

void RenderAffineBgOpaque(u8* row, u32 b) {
    video::RenderAffineBg<false>(row, b);
}
void RenderAffineBgOver(u8* row, u32 b) {
    video::RenderAffineBg<true>(row, b);
}
