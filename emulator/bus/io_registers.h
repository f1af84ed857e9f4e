// The I/O register file of region 4: masks, mirrors and device side effects.
#pragma once

#include "core/types.h"

u8 IoRead8(u32 address);
u16 IoRead16(u32 address);
u32 IoRead32(u32 address);
void IoWrite8(u32 address, u8 value);
void IoWrite16(u32 address, u16 value);
void IoWrite32(u32 address, u32 value);
