// Helpers shared by the background renderers: turning a rendered row of palette indices
// into BgCoverage nibbles, merging it into a LayerLines row, and horizontal mosaic.
#pragma once

#include "video/video_registers.h"

#include <array>

namespace video {

// Bit j of b becomes bit 4j: one nibble per pixel of a group.
constexpr std::array<u32, 256> kNibbleSpread = [] {
    std::array<u32, 256> table{};
    for (u32 b = 0; b < 256; ++b) {
        for (u32 j = 0; j < 8; ++j) {
            table[b] |= ((b >> j) & 1) << (4 * j);
        }
    }
    return table;
}();

// Byte j of t (0 or 1) becomes bit 4j: nibble j. The multiplication gathers the eight bytes'
// bits into the top byte without carries.
inline u32 CompactBytes(u64 t) {
    return kNibbleSpread[(t * 0x0102040810204080ull) >> 56];
}

// A byte mask with 0xFF where the byte of v is non-zero.
inline u64 OpaqueBytes(u64 v) {
    u64 t = v | (v >> 4);
    t |= t >> 2;
    t |= t >> 1;
    return (t & 0x0101010101010101ull) * 0xFF;
}

// Groups of eight pixels, [first, end), of a rendered row; solid when all their pixels are
// known to be opaque.
struct GroupRange {
    u32 first, end;
    bool solid = false;
};
constexpr GroupRange kWholeRow{0, kScreenWidth / 8};
constexpr GroupRange kSolidRow{0, kScreenWidth / 8, true};
constexpr GroupRange kNoGroups{0, 0};

// ORs background b's coverage for the groups of pixels at pixels + kRowSlack into BgCoverage;
// with Over, also merges their opaque pixels into row (pixels is then a scratch row). Pixels
// outside the groups must be transparent.
template <bool Over> void FinishLayerRow(u8* row, const u8* pixels, u32 b, GroupRange groups);

// Every block of `width` pixels of pixels[0, count), starting at pixel 0, repeats its first
// pixel.
template <typename Pixel> void ApplyHorizontalMosaic(Pixel* pixels, u32 count, u32 width) {
    u32 left = 0;
    Pixel value = 0;
    for (u32 x = 0; x < count; ++x) {
        if (left == 0) {
            value = pixels[x];
            left = width;
        }
        pixels[x] = value;
        --left;
    }
}

// Renders background b through draw(pixels) into row: in place for the Opaque variant,
// through a scratch row merged afterwards for the Over variant; then applies the background's
// horizontal mosaic and ORs its coverage. draw returns the groups it may have drawn opaque
// pixels in.
template <bool Over, typename Draw> void RenderLayerRow(u8* row, u32 b, u32 control, Draw draw) {
    alignas(8) u8 scratch[kRowBytes];
    u8* pixels = Over ? scratch : row;
    GroupRange drawn = draw(pixels);
    if ((control & 0x40) && MosaicWidth<false>() > 1) {
        ApplyHorizontalMosaic(pixels + kRowSlack, kScreenWidth, MosaicWidth<false>());
        drawn = kWholeRow;
    }
    FinishLayerRow<Over>(row, pixels, b, drawn);
}

} // namespace video
