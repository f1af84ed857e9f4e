// Audio output glue: the frame's mix goes to the host sound device.
#pragma once

#include "core/types.h"

// 1 on success, 0 when a device set-up step failed (logged).
int InitAudio();
void StartAudio();
// Writes the frame's 735 samples per channel at the given sample position.
void StreamAudio(u32 position);
void ReleaseAudio();
