// The Flash chip of save method 32: its command sequence, identification and programming.
#pragma once

#include "core/types.h"

u8 FlashRead(u32 address);
void FlashWrite(u32 address, u8 value);
// Sequence state back to idle and the identification bytes from FlashIdSetting.
void ResetFlash();
