// The bitmap modes' BG2: a rotation/scaling layer whose texture is a bitmap instead of a tile
// map. Mode 3 has 240 x 160 direct colours, mode 4 240 x 160 palette indices and mode 5
// 160 x 128 direct colours, modes 4 and 5 in two frames. The layer does not wrap: outside the
// bitmap it is transparent, and so is mode 4's index 0, as in any background.
#include "bus/memory_tables.h"
#include "video/affine_layer.h"
#include "video/byte_lanes.h"
#include "video/layer_renderers.h"
#include "video/video_registers.h"

#include <cstring>
#include <type_traits>

using namespace video;

namespace {

constexpr u32 kBitmapFrame1 = 0xA000;

// The frame DISPCNT bit 4 selects.
const u8* SelectedFrame() {
    return Machine.Vram + ((Reg16(kDispcnt) & 0x10) ? kBitmapFrame1 : 0);
}

// Mode 4: texels are palette indices, written straight into the layer's row.
struct IndexedBitmap {
    static constexpr u32 kWidth = 240;
    static constexpr u32 kHeight = 160;
    static constexpr bool kOpaque = false; // index 0 is transparent
    const u8* frame = SelectedFrame();
    u8* indices;

    void Put(u32 i, u32 tx, u32 ty) const { indices[i] = frame[ty * kWidth + tx]; }
    void PutRun(u32 i, u32 count, u32 tx, u32 ty) const {
        std::memcpy(indices + i, frame + ty * kWidth + tx, count);
    }
    void MarkPresent(u32, u32) const {} // an index is its own mark
    void Clear(u32 i, u32 count) const { std::memset(indices + i, 0, count); }
};

// Modes 3 and 5: texels are colours, converted into DirectColourLine; the layer's row marks
// the pixels that have one (every colour is opaque).
template <u32 Width, u32 Height, bool TwoFrames> struct DirectBitmap {
    static constexpr u32 kWidth = Width;
    static constexpr u32 kHeight = Height;
    static constexpr bool kOpaque = true;
    const u8* frame = TwoFrames ? SelectedFrame() : Machine.Vram;
    u16* colours;
    u8* present;

    u16 Texel(u32 tx, u32 ty) const { return HostColour(bus::LoadLe<u16>(frame + 2 * (ty * kWidth + tx))); }
    void Put(u32 i, u32 tx, u32 ty) const { colours[i] = Texel(tx, ty); }
    // Eight colours at a time, each lane converted as HostColour does.
    void PutRun(u32 i, u32 count, u32 tx, u32 ty) const {
        const u8* source = frame + 2 * (ty * kWidth + tx);
        u8* out = reinterpret_cast<u8*>(colours + i);
        u32 k = 0;
        for (; k + 8 <= count; k += 8) {
            Halves8 c = LoadLanes<Halves8>(source + 2 * k);
            StoreLanes(out + 2 * k, ((c & 0x1F) << 11) | ((c & 0x3E0) << 1) | ((c >> 10) & 0x1F));
        }
        for (; k < count; ++k) {
            colours[i + k] = Texel(tx + k, ty);
        }
    }
    void MarkPresent(u32 i, u32 count) const { std::memset(present + i, 1, count); }
    void Clear(u32 i, u32 count) const { std::memset(present + i, 0, count); }
};

using Mode3Bitmap = DirectBitmap<240, 160, false>;
using Mode5Bitmap = DirectBitmap<160, 128, true>;

// Samples the line into the bitmap's outputs; returns the groups that may hold opaque pixels.
template <typename Bitmap> GroupRange DrawBitmapLine(const Bitmap& bitmap, const AffineLine& line) {
    constexpr u32 kLimitX = Bitmap::kWidth * 256, kLimitY = Bitmap::kHeight * 256;
    u32 x = line.x, y = line.y;
    const u32 pa = line.pa, pc = line.pc;
    if (!Near(x) || !Near(y)) {
        // Far enough out that the positions may wrap within the line: pixel by pixel.
        for (u32 i = 0; i < kScreenWidth; ++i, x += pa, y += pc) {
            if (x < kLimitX && y < kLimitY) { // negative positions compare as huge
                bitmap.Put(i, x >> 8, y >> 8);
                bitmap.MarkPresent(i, 1);
            } else {
                bitmap.Clear(i, 1);
            }
        }
        return kWholeRow;
    }
    PixelRun run = InsideRun(static_cast<i32>(x), static_cast<i32>(y), static_cast<i32>(pa),
                             static_cast<i32>(pc), kLimitX, kLimitY, kScreenWidth, line.divisors);
    if (run.first >= run.end) {
        bitmap.Clear(0, kScreenWidth);
        return kNoGroups;
    }
    const u32 first = run.first, end = run.end;
    bitmap.Clear(0, first);
    bitmap.Clear(end, kScreenWidth - end);
    x += first * pa;
    y += first * pc;
    if (pa == 0x100 && pc == 0) {
        // Unscaled and unrotated along the line: one run of consecutive texels of one row.
        bitmap.PutRun(first, end - first, x >> 8, y >> 8);
    } else {
        for (u32 i = first; i < end; ++i, x += pa, y += pc) {
            bitmap.Put(i, x >> 8, y >> 8);
        }
    }
    bitmap.MarkPresent(first, end - first);
    if (Bitmap::kOpaque && first == 0 && end == kScreenWidth) {
        return kSolidRow; // the usual full-screen bitmap: coverage without looking at the marks
    }
    return {first / 8, (end + 7) / 8};
}

// Modes 3 and 5: the layer's row carries the presence marks, mosaic included, and the colours
// get the same horizontal mosaic.
template <typename Bitmap> void RenderDirectBitmap() {
    u16* colours = Machine.Video.DirectColourLine;
    RenderAffineLayer<false>(Machine.Video.LayerLines[2], 2, [colours](u8* present, const AffineLine& line) {
        GroupRange drawn = DrawBitmapLine(Bitmap{.colours = colours, .present = present}, line);
        if ((line.control & 0x40) && MosaicWidth<false>() > 1) {
            ApplyHorizontalMosaic(colours, kScreenWidth, MosaicWidth<false>());
        }
        return drawn;
    });
}

} // namespace

template <bool Over> void RenderIndexedBitmapBg(u8* row) {
    RenderAffineLayer<Over>(row, 2, [](u8* indices, const AffineLine& line) {
        return DrawBitmapLine(IndexedBitmap{.indices = indices}, line);
    });
}

template void RenderIndexedBitmapBg<false>(u8*);
template void RenderIndexedBitmapBg<true>(u8*);

template <u32 Mode> void RenderDirectBitmapBg() {
    RenderDirectBitmap<std::conditional_t<Mode == 3, Mode3Bitmap, Mode5Bitmap>>();
}

template void RenderDirectBitmapBg<3>();
template void RenderDirectBitmapBg<5>();
