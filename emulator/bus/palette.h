// Palette RAM writes, which keep HostPalette in step.
#pragma once

#include "core/types.h"

void PaletteWrite8(u32 address, u8 value);
void PaletteWrite16(u32 address, u16 value);
void PaletteWrite32(u32 address, u32 value);
