// What the rotation/scaling layers share, whether their texture is a tile map (modes 1 and 2)
// or a bitmap (modes 3-5): the line's start and steps from the reference point, the row
// rendered through a sampler, and the reference point moving on to the next line.
#pragma once

#include "video/affine_clip.h"
#include "video/layer_row.h"

namespace video {

// The line of background b: texture position (x, y) of pixel 0 in 8.8 fixed point (as 32-bit
// patterns: emulated arithmetic wraps), stepped by (pa, pc) per pixel; divisors cache the
// reciprocals of the steps for InsideRun.
struct AffineLine {
    u32 control;
    u32 x, y;
    u32 pa, pc;
    StepDivisor (&divisors)[2];
};

AffineLine AffineLineOf(u32 b);
// Moves b's reference point to the next line, by PB and PD (kept for a block's end under
// vertical mosaic).
void AdvanceReference(u32 b, u32 control);

// Whether a position is far enough from the 32-bit limits that 240 steps cannot wrap it.
inline bool Near(u32 position) {
    i32 p = static_cast<i32>(position);
    return p > -(1 << 30) && p < (1 << 30);
}

// Renders background b's line into row through draw(pixels, line), which writes the 240 pixels
// at pixels and returns the groups that may hold opaque ones; then horizontal mosaic, coverage
// and the step to the next line.
template <bool Over, typename Draw> void RenderAffineLayer(u8* row, u32 b, Draw draw) {
    AffineLine line = AffineLineOf(b);
    RenderLayerRow<Over>(row, b, line.control, [&](u8* pixels) { return draw(pixels + kRowSlack, line); });
    AdvanceReference(b, line.control);
}

} // namespace video
