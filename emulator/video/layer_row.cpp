// Coverage and merging of rendered background rows.
#include "video/layer_row.h"

#include "video/byte_lanes.h"

#include "video/video_registers.h"

#include <cstring>

namespace video {

// Solid groups at once; the others four groups at a time, then two: a byte mask of the transparent pixels,
// and the opaque ones' bits packed two pixels to a byte into the groups' coverage nibbles.
template <bool Over> void FinishLayerRow(u8* row, const u8* pixels, u32 b, GroupRange groups) {
    u32* coverage = Machine.Video.LineMasks + kBgCoverageWord + groups.first;
    u32* end = Machine.Video.LineMasks + kBgCoverageWord + groups.end;
    if (groups.solid) {
        const u32 every = 0x11111111u << b;
        for (; end - coverage >= 4; coverage += 4) {
            u8* words = reinterpret_cast<u8*>(coverage);
            StoreLanes(words, LoadLanes<Words4>(words) | every);
        }
        for (; coverage < end; ++coverage) {
            *coverage |= every;
        }
        if constexpr (Over) {
            std::memcpy(row + kRowSlack + groups.first * 8, pixels + kRowSlack + groups.first * 8,
                        (groups.end - groups.first) * 8);
        }
        return;
    }
    const u8 bit = static_cast<u8>(1u << b);
    // Groups next to a drawn one are drawn as well (transparent when outside the range).
    u32 first = groups.first & ~1u;
    coverage = Machine.Video.LineMasks + kBgCoverageWord + first;
    const u8* in = pixels + kRowSlack + first * 8;
    u8* out = row + kRowSlack + first * 8;
    // Two groups' pixels: their bits as pixel pairs in 16-bit lanes, the odd pixel's moved
    // down into the even pixel's byte (the host is little-endian); merged when Over.
    auto pairs = [&](u32 offset) {
        Bytes16 v = LoadLanes<Bytes16>(in + offset);
        Bytes16 transparent = AsLanes<Bytes16>(v == 0);
        if constexpr (Over) {
            StoreLanes(out + offset, (LoadLanes<Bytes16>(out + offset) & transparent) | v);
        }
        Halves8 bits = AsLanes<Halves8>(~transparent & bit);
        return AsLanes<Bytes16>(bits | (bits >> 4));
    };
    // The even bytes (the packed pairs) of two vectors, in one.
    auto pack = [](Bytes16 low, Bytes16 high) {
        return __builtin_shufflevector(low, high, 0, 2, 4, 6, 8, 10, 12, 14, 16, 18, 20, 22, 24, 26, 28, 30);
    };
    for (; end - coverage >= 4; coverage += 4, in += 32, out += 32) {
        u8* words = reinterpret_cast<u8*>(coverage);
        StoreLanes(words, LoadLanes<Bytes16>(words) | pack(pairs(0), pairs(16)));
    }
    for (; coverage < end; coverage += 2, in += 16, out += 16) {
        u8* words = reinterpret_cast<u8*>(coverage);
        bus::StoreLe<u64>(words, bus::LoadLe<u64>(words) | AsLanes<Longs2>(pack(pairs(0), Bytes16{}))[0]);
    }
}

template void FinishLayerRow<false>(u8*, const u8*, u32, GroupRange);
template void FinishLayerRow<true>(u8*, const u8*, u32, GroupRange);
} // namespace video
