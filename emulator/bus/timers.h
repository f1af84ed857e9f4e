// The four timers: prescalers, count-up, reload, interrupts and the FIFO feed.
#pragma once

#include "core/types.h"

constexpr i32 kNoTimerEvent = 0x7FFFFFFF;

// Cycles to the next timer event; 0x7FFFFFFF when none is scheduled.
i32 NextTimerEvent();
// Advances the running timers by the given cycles, counting every overflow.
void AdvanceTimers(i32 cycles);
