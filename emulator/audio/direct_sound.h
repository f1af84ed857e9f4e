// The direct-sound FIFOs' share of the frame mix.
#pragma once

#include "core/types.h"

// Adds the frame's recorded FIFO A and FIFO B samples to the mix buffers at the moments
// they were played.
void MixDirectSound(u32 sampleCount);
