// The Flash chips of save methods 32 (512 Kbit) and 33 (1 Mbit): command sequence,
// identification, programming, erasing and the bank switch.
#pragma once

#include "core/types.h"

u8 FlashRead(u32 address);
void FlashWrite(u32 address, u8 value);
// Sequence state back to idle, bank 0, and the identification bytes of the reported part.
void ResetFlash();
