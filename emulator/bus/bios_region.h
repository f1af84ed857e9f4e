// Region 0: the BIOS with its read protection, and the stray byte writes that reach
// the backup memory.
#pragma once

#include "core/types.h"

u8 BiosRead8(u32 address);
u16 BiosRead16(u32 address);
u32 BiosRead32(u32 address);
void BiosWrite8(u32 address, u8 value);
