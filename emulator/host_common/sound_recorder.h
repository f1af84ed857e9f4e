// Records what the core writes into the two sound buffers as one interleaved stereo
// stream, for hosts without a sound device (the headless runner, the tests).
#pragma once

#include "core/types.h"

#include <vector>

struct SoundRecorder {
    std::vector<i16> interleaved; // left, right, left, right ...
    std::vector<i16> pendingLeft; // buffer 0 of the frame being written

    // Buffer 0 (left) always comes first; the pair is kept when buffer 1 arrives.
    void Write(u32 buffer, const i16* samples, u32 bytes);
    void Clear();
};
