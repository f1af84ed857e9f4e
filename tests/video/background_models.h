// Per-pixel models of the text and rotation/scaling backgrounds, each pixel looked up in Vram
// step by step, and the set-up that makes the renderer keep every layer in its own row.
#pragma once

#include "core/types.h"

namespace scene {

struct TextLayer {
    u16 control; // BGxCNT
    u16 hofs;
    u16 vofs;
    u16 mosaic;
};

// The text background's palette index at screen pixel (x, line).
u32 ModelTextPixel(const TextLayer& layer, u32 x, u32 line);

struct AffineLayer {
    u16 control; // BG2CNT
    i16 pa, pb, pc, pd;
    i32 refX, refY;
    u16 mosaic;
};

// BG2's palette index at screen pixel (x, line): the reference point moves by PB, PD per
// line; with vertical mosaic a block of lines shows its first line.
u32 ModelAffinePixel(const AffineLayer& layer, u32 x, u32 line);

// WIN0 over the whole screen with every layer inside: the renderer then draws each
// background into its own row, as for alpha blending, instead of painting them into one.
void OpenWholeScreenWindow(u16 dispcnt);

} // namespace scene
