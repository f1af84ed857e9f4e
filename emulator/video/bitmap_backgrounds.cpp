// The bitmap modes: mode 3 copies a row of direct colour, mode 4 looks up a row of palette
// indices from one of two frames, optionally through the BG2 transform.
#include "video/layer_renderers.h"
#include "video/layer_row.h"
#include "video/video_registers.h"

#include <cstring>

using namespace video;

namespace {

constexpr u32 kMode4Frame1 = 0xA000;
constexpr u32 kBitmapWidth = 240;
constexpr u32 kBitmapHeight = 160;

// Emulated colour to host 5-6-5, two pixels at once (each half converted on its own).
u32 HostColourPair(u32 w) {
    return ((w & 0x001F001F) << 11) | ((w & 0x03E003E0) << 1) | ((w >> 10) & 0x001F001F);
}

// Samples the bitmap through the transform into row; sets BG2's coverage where the position
// lies inside the bitmap when `cover` is set (windowed composition needs it).
void TransformBitmapRow(u8* row, const u8* frame, u32 line, u32 mosaicWidth, bool cover) {
    u32 pa = static_cast<u32>(static_cast<i16>(Reg16(kBg2Params)));
    u32 pb = static_cast<u32>(static_cast<i16>(Reg16(kBg2Params + 2)));
    u32 pc = static_cast<u32>(static_cast<i16>(Reg16(kBg2Params + 4)));
    u32 pd = static_cast<u32>(static_cast<i16>(Reg16(kBg2Params + 6)));
    u32 sx = static_cast<u32>(io::StoredReference(kBg2X)) + line * pb;
    u32 sy = static_cast<u32>(io::StoredReference(kBg2Y)) + line * pd;
    u32* coverage = Machine.Video.LineMasks + kBgCoverageWord;
    u8* out = row + kRowSlack;
    u32 i = 0; // the first pixel of x's mosaic block, counted instead of divided
    for (u32 x = 0, left = mosaicWidth; x < kScreenWidth; ++x, --left) {
        if (left == 0) {
            i = x;
            left = mosaicWidth;
        }
        u32 tx = static_cast<u32>(static_cast<i32>(sx + i * pa) >> 8);
        u32 ty = static_cast<u32>(static_cast<i32>(sy + i * pc) >> 8);
        if (tx >= kBitmapWidth || ty >= kBitmapHeight) {
            out[x] = 0;
            continue;
        }
        out[x] = frame[ty * kBitmapWidth + tx];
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
    const u8* frame = Machine.Vram + ((Reg16(kDispcnt) & 0x10) ? kMode4Frame1 : 0);
    u8* row = Machine.Video.LayerLines[2];
    bool mosaic = Reg16(kBgControl + 4) & 0x40;
    u32 line = Vcount();
    u32 mosaicWidth = 1;
    if (mosaic) {
        line -= line % MosaicHeight<false>();
        mosaicWidth = MosaicWidth<false>();
    }
    const u8* source;
    bool identity = Reg32(kBg2Params) == 0x00000100 && Reg32(kBg2Params + 4) == 0x01000000;
    if (identity) {
        if (mosaic) {
            std::memcpy(row + kRowSlack, frame + line * kBitmapWidth, kScreenWidth);
            ApplyHorizontalMosaic(row + kRowSlack, kScreenWidth, mosaicWidth);
            source = row + kRowSlack;
        } else {
            source = frame + line * kBitmapWidth;
        }
        if (windows) {
            u32* coverage = Machine.Video.LineMasks + kBgCoverageWord;
            for (u32 group = 0; group < kScreenWidth / 8; ++group) {
                coverage[group] |= 0x44444444;
            }
        }
    } else {
        TransformBitmapRow(row, frame, line, mosaicWidth, windows);
        source = row + kRowSlack;
    }
    if (windows) {
        ComposeBitmapLineWindowed(source);
    } else {
        ComposeBitmapLine(source);
    }
}
