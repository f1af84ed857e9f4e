// Rotation/scaling backgrounds: one line sampled along the transformed reference point,
// which then moves on to the next line.
#include "video/affine_layer.h"
#include "video/byte_lanes.h"
#include "video/layer_renderers.h"
#include "video/video_registers.h"

#include <cstring>

namespace video {
namespace {

// Pixel by pixel, for positions that may wrap (a restored state can hold any reference).
void DrawClippedPixels(u8* out, const u8* map, const u8* tiles, u32 n, u32 x, u32 y, u32 pa, u32 pc) {
    for (u32 i = 0; i < kScreenWidth; ++i, x += pa, y += pc) {
        if (x >= n * 256 || y >= n * 256) { // negative positions compare as huge
            out[i] = 0;
            continue;
        }
        u32 tx = x >> 8, ty = y >> 8;
        out[i] = tiles[map[(ty >> 3) * (n >> 3) + (tx >> 3)] * 64 + (ty & 7) * 8 + (tx & 7)];
    }
}

// Writes count pixels sampled from (x, y) onwards, stepping by (pa, pc). Without Wrap every
// position must lie inside the texture; with it, masking the 8.8 position wraps it like
// masking the pixel.
template <bool Wrap>
void SampleRun(u8* out, u32 count, u32 x, u32 y, u32 pa, u32 pc, const u8* map, const u8* tiles,
               u32 sizeBits) {
    const u32 inside = Wrap ? (256u << (sizeBits + 7)) - 1 : ~0u;
    const u32 rowShift = 4 + sizeBits; // log2 of the map's tiles per row
    // The offsets go to memory four pixels at a time and are looked up in a second pass,
    // which spares moving the lanes to registers one by one. Offsets computed past count are
    // never looked up.
    alignas(16) u32 cells[kScreenWidth], texels[kScreenWidth];
    auto offsets = [&](u32 i, Words4 lx, Words4 ly) {
        Words4 px = lx & inside, py = ly & inside;
        Words4 cell = ((py >> 11) << rowShift) | (px >> 11);
        Words4 texel = ((py >> 5) & 0x38) | ((px >> 8) & 7);
        std::memcpy(&cells[i], &cell, sizeof(cell));
        std::memcpy(&texels[i], &texel, sizeof(texel));
    };
    const Words4 lane = {0, 1, 2, 3};
    Words4 lx = lane * pa + x, ly = lane * pc + y;
    const Words4 stepX = Words4{} + 4 * pa, stepY = Words4{} + 4 * pc;
    for (u32 i = 0; i < count; i += 8, lx += 2 * stepX, ly += 2 * stepY) {
        offsets(i, lx, ly);
        offsets(i + 4, lx + stepX, ly + stepY);
    }
    auto put = [&](u32 i) { out[i] = tiles[(map[cells[i]] << 6) | texels[i]]; };
    u32 i = 0;
    for (; i + 8 <= count; i += 8) {
        put(i), put(i + 1), put(i + 2), put(i + 3), put(i + 4), put(i + 5), put(i + 6), put(i + 7);
    }
    for (; i < count; ++i) {
        put(i);
    }
}

// Returns the groups that may hold opaque pixels.
template <bool Wrap> GroupRange DrawAffinePixels(u8* out, const AffineLine& line) {
    const u32 control = line.control, x = line.x, y = line.y, pa = line.pa, pc = line.pc;
    u32 sizeBits = control >> 14;
    u32 n = 128u << sizeBits;
    // Both stay inside the first 80 KB: screen base <= 0xF800 plus 16 KB, tiles <= 0xC000 + 16 KB.
    const u8* map = Machine.Vram + ((control >> 8) & 31) * 0x800;
    const u8* tiles = Machine.Vram + ((control >> 2) & 3) * 0x4000;
    if constexpr (Wrap) {
        SampleRun<true>(out, kScreenWidth, x, y, pa, pc, map, tiles, sizeBits);
        return kWholeRow;
    } else {
        // Outside the texture the layer is transparent. Reference points are 28-bit and a
        // line moves them by less than 2^23, so positions do not wrap within the line and the
        // inside pixels form one run.
        if (!Near(x) || !Near(y)) {
            DrawClippedPixels(out, map, tiles, n, x, y, pa, pc);
            return kWholeRow;
        }
        PixelRun run =
            InsideRun(static_cast<i32>(x), static_cast<i32>(y), static_cast<i32>(pa), static_cast<i32>(pc),
                      static_cast<i64>(n) * 256, kScreenWidth, line.divisors);
        if (run.first >= run.end) {
            std::memset(out, 0, kScreenWidth);
            return kNoGroups;
        }
        u32 first = run.first, end = run.end;
        std::memset(out, 0, first);
        std::memset(out + end, 0, kScreenWidth - end);
        SampleRun<false>(out + first, end - first, x + first * pa, y + first * pc, pa, pc, map, tiles,
                         sizeBits);
        return {first / 8, (end + 7) / 8};
    }
}

template <bool Over> void RenderAffineBg(u8* row, u32 b) {
    RenderAffineLayer<Over>(row, b, [](u8* out, const AffineLine& line) {
        return (line.control & 0x2000) ? DrawAffinePixels<true>(out, line)
                                       : DrawAffinePixels<false>(out, line);
    });
}

} // namespace
} // namespace video

void RenderAffineBgOpaque(u8* row, u32 b) {
    video::RenderAffineBg<false>(row, b);
}
void RenderAffineBgOver(u8* row, u32 b) {
    video::RenderAffineBg<true>(row, b);
}
