// Sound: channel state, FIFOs and the per-frame mix.
#pragma once

#include "core/types.h"

constexpr u32 kSamplesPerFrame = 735;

// Allocates the two mix buffers; false when there is no memory.
bool InitSound();
void FreeSound();
// Clears the frame's FIFO records and FrameCycles.
void StartFrameSound();
// Turns the frame's channel state and FIFO records into LeftMix and RightMix.
void MixFrameSound();
