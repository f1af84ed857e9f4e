// Coverage and merging of rendered background rows.
#include "video/layer_row.h"

#include "video/video_registers.h"

namespace video {

template <bool Over> void FinishLayerRow(u8* row, const u8* pixels, u32 b, GroupRange groups) {
    u32* coverage = Machine.Video.LineMasks + kBgCoverageWord;
    for (u32 group = groups.first; group < groups.end; ++group) {
        u32 offset = kRowSlack + group * 8;
        u64 v = bus::LoadLe<u64>(pixels + offset);
        if (v == 0) {
            continue;
        }
        coverage[group] |= OpaqueNibbles(v) << b;
        if constexpr (Over) {
            u64 keep = ~OpaqueBytes(v);
            bus::StoreLe<u64>(row + offset, (bus::LoadLe<u64>(row + offset) & keep) | v);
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
