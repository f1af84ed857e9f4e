// Audio output: each frame's mix goes into a 1/60-second slot of two looping one-second
// buffers, three slots ahead of the frame count; buffer 0 plays left, buffer 1 right.
#pragma once

#include "core/types.h"

constexpr u32 kAudioSlotBytes = 1470; // 735 mono 16-bit samples
constexpr u32 kAudioSlots = 60;
constexpr u32 kAudioBufferBytes = kAudioSlotBytes * kAudioSlots;

// 1 on success, or when the device failed (logged) and the host lets the game run silently;
// 0 when a device set-up step failed and the host ends the start-up.
int InitAudio();
// Fills a whole buffer with silence; 1 on success, 0 on failure.
int ClearAudioBuffer(u32 buffer);
void StartAudio();
// Writes the frame's samples of LeftMix and RightMix at the byte offset of their slot.
void StreamAudio(u32 offset);
void ReleaseAudio();
