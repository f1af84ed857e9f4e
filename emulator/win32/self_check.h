// The non-interactive run for checks: PALIMAR_SELF_CHECK=N runs N frames in a hidden window,
// prints the caption and the frame hash, answers message boxes as a headless run would, and
// ends as a closed window does (the save files written).
#pragma once

#include "core/types.h"

// The number of frames asked for; 0 when no self-check was asked for.
u32 SelfCheckFrames();
bool SelfCheckRunning();
