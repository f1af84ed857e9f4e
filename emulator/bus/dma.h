// The DMA controller: arming by start timing, transfer passes inside the CPU budget.
#pragma once

#include "core/types.h"

// Arms a channel (0-3), or with 5 and 6 asks channels 1 and 2 for a sound FIFO refill.
void RunDma(u32 code);
// Moves data for the armed channels; called by the run loop at the start of a slice.
void DmaPass();
