// The renderer's internal stages: background layer renderers, the sprite renderer and the
// compositors that turn the line buffers into host pixels.
#pragma once

#include "core/types.h"

// Text backgrounds: row = start of a LayerLines row, b = background 0-3.
void RenderTextBgOpaque(u8* row, u32 b);
void RenderTextBgOver(u8* row, u32 b);
// Rotation/scaling backgrounds (b = 2 or 3); both advance b's reference point.
void RenderAffineBgOpaque(u8* row, u32 b);
void RenderAffineBgOver(u8* row, u32 b);

// BG2 of the bitmap modes, a rotation/scaling layer too (both advance its reference point).
// Mode 4: palette indices into row, like the other layers.
template <bool Over> void RenderIndexedBitmapBg(u8* row);
// Modes 3 and 5: host colours into VideoState::DirectColourLine, read where BgCoverage has BG2.
template <u32 Mode> void RenderDirectBitmapBg();

// Fills LayerLines row 4, ObjFlags and ObjWindowMask; 0 when objects are off.
int RenderSprites();

void ComposeLine();
void ComposeLineWindowed();
void ComposeSpritesOnly(u16* out);
void ComposeSpritesOnlyWindowed(u16* out);
// Modes 3 and 5: BG2 from VideoState::DirectColourLine where BgCoverage has it.
void ComposeDirectBitmapLine();
void ComposeDirectBitmapLineWindowed();
