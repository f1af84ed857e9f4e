// The renderer's internal stages: background layer renderers, the sprite renderer, the
// mode 3/4/5 bodies and the compositors that turn the line buffers into host pixels.
#pragma once

#include "core/types.h"

// Text backgrounds: row = start of a LayerLines row, b = background 0-3.
void RenderTextBgOpaque(u8* row, u32 b);
void RenderTextBgOver(u8* row, u32 b);
// Rotation/scaling backgrounds (b = 2 or 3); both advance b's reference point.
void RenderAffineBgOpaque(u8* row, u32 b);
void RenderAffineBgOver(u8* row, u32 b);

void CopyDirectColourLine();
void RenderBitmapMode4();
void RenderBitmapMode5();

// Fills LayerLines row 4, ObjFlags and ObjWindowMask; 0 when objects are off.
int RenderSprites();

void ComposeLine();
void ComposeLineWindowed();
void ComposeSpritesOnly(u16* out);
void ComposeSpritesOnlyWindowed(u16* out);
// source: 240 BG2 palette indices.
void ComposeBitmapLine(const u8* source);
void ComposeBitmapLineWindowed(const u8* source);
// Mode 5: BG2 from VideoState::DirectColourLine where BgCoverage has it.
void ComposeDirectBitmapLine();
void ComposeDirectBitmapLineWindowed();
