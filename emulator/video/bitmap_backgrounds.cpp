// The bitmap modes: mode 3 copies a row of direct colour, mode 4 looks up a row of palette
// indices from one of two frames, optionally through the BG2 transform, and mode 5 samples
// a small direct-colour bitmap from one of two frames through the transform.
#include "video/layer_renderers.h"
#include "video/layer_row.h"
#include "video/video_registers.h"

#include <cstring>

using namespace video;

namespace {

constexpr u32 kBitmapFrame1 = 0xA000;

// Emulated colour to host 5-6-5, two pixels at once (each half converted on its own).
u32 HostColourPair(u32 w) {
    return ((w & 0x001F001F) << 11) | ((w & 0x03E003E0) << 1) | ((w >> 10) & 0x001F001F);
}

// Mode 4: 240 x 160 palette indices; outside the bitmap index 0.
struct IndexedBitmap {
    using Pixel = u8;
    static constexpr u32 kWidth = 240;
    static constexpr u32 kHeight = 160;
    static Pixel Sample(const u8* frame, u32 tx, u32 ty) { return frame[ty * kWidth + tx]; }
};

// Mode 5: 160 x 128 direct colours, sampled as host colours; outside the bitmap BG2 is
// transparent (no coverage), so the value there is never read.
struct DirectBitmap {
    using Pixel = u16;
    static constexpr u32 kWidth = 160;
    static constexpr u32 kHeight = 128;
    static Pixel Sample(const u8* frame, u32 tx, u32 ty) {
        return static_cast<u16>(HostColourPair(bus::LoadLe<u16>(frame + 2 * (ty * kWidth + tx))));
    }
};

const u8* SelectedFrame() {
    return Machine.Vram + ((Reg16(kDispcnt) & 0x10) ? kBitmapFrame1 : 0);
}

// The bitmap line and the horizontal mosaic block width, with BG2's mosaic applied.
struct BitmapLine {
    u32 line = Vcount();
    u32 mosaicWidth = 1;
    bool mosaic = Reg16(kBgControl + 4) & 0x40;
    BitmapLine() {
        if (mosaic) {
            line -= line % MosaicHeight<false>();
            mosaicWidth = MosaicWidth<false>();
        }
    }
};

// Samples the bitmap through the BG2 transform into out (pixel 0 first); sets BG2's coverage
// where the position lies inside the bitmap when `cover` is set.
template <typename Bitmap>
void TransformBitmapRow(typename Bitmap::Pixel* out, const u8* frame, const BitmapLine& at, bool cover) {
    u32 pa = static_cast<u32>(static_cast<i16>(Reg16(kBg2Params)));
    u32 pb = static_cast<u32>(static_cast<i16>(Reg16(kBg2Params + 2)));
    u32 pc = static_cast<u32>(static_cast<i16>(Reg16(kBg2Params + 4)));
    u32 pd = static_cast<u32>(static_cast<i16>(Reg16(kBg2Params + 6)));
    u32 sx = static_cast<u32>(io::StoredReference(kBg2X)) + at.line * pb;
    u32 sy = static_cast<u32>(io::StoredReference(kBg2Y)) + at.line * pd;
    u32* coverage = Machine.Video.LineMasks + kBgCoverageWord;
    u32 i = 0; // the first pixel of x's mosaic block, counted instead of divided
    for (u32 x = 0, left = at.mosaicWidth; x < kScreenWidth; ++x, --left) {
        if (left == 0) {
            i = x;
            left = at.mosaicWidth;
        }
        u32 tx = static_cast<u32>(static_cast<i32>(sx + i * pa) >> 8);
        u32 ty = static_cast<u32>(static_cast<i32>(sy + i * pc) >> 8);
        if (tx >= Bitmap::kWidth || ty >= Bitmap::kHeight) {
            out[x] = 0;
            continue;
        }
        out[x] = Bitmap::Sample(frame, tx, ty);
        if (cover) {
            coverage[x >> 3] |= 4u << (4 * (x & 7));
        }
    }
}

} // namespace

void CopyDirectColourLine() {
    const u8* source = Machine.Vram + Vcount() * 480;
    u16* out = Machine.LinePointer;
    for (u32 x = 0; x < kScreenWidth; x += 2) {
        u32 pair = HostColourPair(bus::LoadLe<u32>(source + 2 * x));
        std::memcpy(out + x, &pair, 4);
    }
}

void RenderBitmapMode4() {
    RenderSprites();
    bool windows = Reg16(kDispcnt) & kWindowsOn;
    const u8* frame = SelectedFrame();
    u8* row = Machine.Video.LayerLines[2];
    const BitmapLine at;
    const u8* source;
    bool identity = Reg32(kBg2Params) == 0x00000100 && Reg32(kBg2Params + 4) == 0x01000000;
    if (identity) {
        if (at.mosaic) {
            std::memcpy(row + kRowSlack, frame + at.line * IndexedBitmap::kWidth, kScreenWidth);
            ApplyHorizontalMosaic(row + kRowSlack, kScreenWidth, at.mosaicWidth);
            source = row + kRowSlack;
        } else {
            source = frame + at.line * IndexedBitmap::kWidth;
        }
        if (windows) {
            u32* coverage = Machine.Video.LineMasks + kBgCoverageWord;
            for (u32 group = 0; group < kScreenWidth / 8; ++group) {
                coverage[group] |= 0x44444444;
            }
        }
    } else {
        TransformBitmapRow<IndexedBitmap>(row + kRowSlack, frame, at, windows);
        source = row + kRowSlack;
    }
    if (windows) {
        ComposeBitmapLineWindowed(source);
    } else {
        ComposeBitmapLine(source);
    }
}

// Mode 5 always goes through the transform (the reference point scrolls the small bitmap);
// BG2 covers only the pixels inside it, so the backdrop shows around it.
void RenderBitmapMode5() {
    RenderSprites();
    TransformBitmapRow<DirectBitmap>(Machine.Video.DirectColourLine, SelectedFrame(), BitmapLine(), true);
    if (Reg16(kDispcnt) & kWindowsOn) {
        ComposeDirectBitmapLineWindowed();
    } else {
        ComposeDirectBitmapLine();
    }
}
