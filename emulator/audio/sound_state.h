// Tone channels, direct-sound FIFOs and the per-frame mix buffers.
#pragma once

#include "core/types.h"

struct SoundState {
    i16* LeftMix;  // 735 samples per frame, allocated by InitSound
    i16* RightMix;
};
