// Scanline renderer entry points: one routine per display mode, and the tables that
// I/O register writes keep up to date.
#pragma once

#include "core/types.h"

void RenderMode0();
void RenderMode1();
void RenderMode2();
void RenderMode3();
void RenderMode4();
void RenderMode5();
// Recomputes the layer priority tables from DISPCNT and BGxCNT.
void UpdateLayerPriorities();
// Recomputes FirstTargetMask from BLDCNT.
void UpdateFirstTargets();
// Per-line clears that the frame routine does before rendering a line.
void ClearLineMasks();
void ClearWindowBuffer();
