// The frame and scanline scheduler.
#pragma once

#include "core/types.h"

constexpr i32 kDrawCycles = 959;
constexpr i32 kHBlankCycles = 273;
constexpr u32 kVisibleLines = 160;
constexpr u32 kLinesPerFrame = 228;

// Emulates one frame of 228 lines; renders and presents it when draw is not 0.
void RunFrame(u32 draw);
