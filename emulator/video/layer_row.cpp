// Coverage and merging of rendered background rows.
#include "video/layer_row.h"

#include "video/byte_lanes.h"

#include "video/video_registers.h"

#include <cstring>

namespace video {

// Two groups at a time: a byte mask of the transparent pixels, and the opaque ones' bits
// packed two pixels to a byte into the groups' coverage nibbles.
template <bool Over> void FinishLayerRow(u8* row, const u8* pixels, u32 b, GroupRange groups) {
    const u8 bit = static_cast<u8>(1u << b);
    // Groups next to a drawn one are drawn as well (transparent when outside the range).
    u32 first = groups.first & ~1u;
    u32* coverage = Machine.Video.LineMasks + kBgCoverageWord + first;
    u32* end = Machine.Video.LineMasks + kBgCoverageWord + groups.end;
    const u8* in = pixels + kRowSlack + first * 8;
    u8* out = row + kRowSlack + first * 8;
    for (; coverage < end; coverage += 2, in += 16, out += 16) {
        Bytes16 v = LoadLanes<Bytes16>(in);
        Bytes16 transparent = AsLanes<Bytes16>(v == 0);
        // Pixel pairs as 16-bit lanes (the host is little-endian): the odd pixel's bit moves
        // down into the even pixel's byte.
        Halves8 pairs = AsLanes<Halves8>(~transparent & bit);
        Bytes8 nibbles = __builtin_convertvector(pairs | (pairs >> 4), Bytes8);
        u8 packed[8];
        std::memcpy(packed, &nibbles, sizeof(packed));
        coverage[0] |= bus::LoadLe<u32>(packed);
        coverage[1] |= bus::LoadLe<u32>(packed + 4);
        if constexpr (Over) {
            StoreLanes(out, (LoadLanes<Bytes16>(out) & transparent) | v);
        }
    }
}

template void FinishLayerRow<false>(u8*, const u8*, u32, GroupRange);
template void FinishLayerRow<true>(u8*, const u8*, u32, GroupRange);

void ApplyHorizontalMosaic(u8* pixels, u32 count, u32 width) {
    u32 left = 0;
    u8 value = 0;
    for (u32 x = 0; x < count; ++x) {
        if (left == 0) {
            value = pixels[x];
            left = width;
        }
        pixels[x] = value;
        --left;
    }
}

} // namespace video
