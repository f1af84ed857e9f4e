// Bus cost updates: WAITCNT sets the cartridge and SRAM rows of AccessCycles, the high
// byte of the internal memory control register the EWRAM entries.
#pragma once

#include "core/types.h"

void ApplyWaitcntCosts(u16 waitcnt);
void ApplyMemControlCosts(u8 top);
