// The per-pixel layer and effect rule, specialised per effect and object target bits, and
// run over spans of pixels that share one window region.
#pragma once

#include "core/types.h"

namespace video {

// Everything a compositor reads per pixel, gathered once per line.
struct LineContext {
    // The colour sources: 0-5 pixel 0 of the colour row of BG0-BG3, OBJ, backdrop and the host
    // palette its indices select from; 6-11 the same rows with the palette under the
    // brightness effect of BLDCNT, filled by the first composer that brightens or darkens
    // (most lines of a windowed effect have none).
    const u8* rows[12];
    const u16* palettes[12];
    bool effectSourcesReady;
    const u16* bg2Colours; // Rows::LayeredDirectBg2: BG2's host colours
    u32 topTable;
    u32 priorities;
    u32 firstMask;
    u32 secondTargets; // BLDCNT bits 8-13 moved down: bit = layer number (5 = backdrop)
    u32 eva, evb, evy;
};

constexpr u32 kEffectSources = 6;

enum class Effect : u32 { None = 0, Alpha = 1, Brighten = 2, Darken = 3, Off = 4 };

enum class Rows : u32 {
    Painter,          // row 0 holds the top background's index for every layer
    Layered,          // each background in its own row
    LayeredDirectBg2, // layered, with BG2 in direct colour (modes 3 and 5)
};

// Composes pixels x0..x1-1 into out; bgMask (bits 0-3) and objMask (0 or 15) restrict the
// coverage and sprite nibbles to the window region.
using SpanComposer = void (*)(LineContext& line, u16* out, u32 x0, u32 x1, u32 bgMask, u32 objMask);

void BuildLineContext(LineContext& line, Rows rows);

// spritesOnly: the sprites-only form, in which an unblended semi-transparent sprite is never
// brightened or darkened.
SpanComposer SelectSpanComposer(Effect effect, u32 bldcnt, Rows rows, bool spritesOnly = false);

} // namespace video
