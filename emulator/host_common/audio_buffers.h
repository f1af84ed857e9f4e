// The two looping one-second sound buffers of the audio device and their one play
// position. The emulation thread writes slots; the device thread plays them.
#pragma once

#include "core/types.h"

namespace AudioBuffers {

// Allocates buffer 0 or 1, silent; false when there is no memory.
bool Create(u32 buffer);
// Frees both buffers; the device must no longer be playing them.
void Destroy();
bool Clear(u32 buffer);
// Copies samples in at a byte offset; false when the buffer does not exist or the bytes
// do not fit before its end.
bool Write(u32 buffer, u32 offset, const i16* samples, u32 bytes);
// Next byte position of both buffers to be played.
void SetPosition(u32 byteOffset);
u32 Position();
// Pause and fast-forward: the queued sound ramps down to silence over a few milliseconds from
// the play position (no click), and writes are dropped until Resume.
void FadeOut();
// Both buffers silent, writes taken again, the play position three slots behind the slot of
// frame `nextFrame` (where the frame loop writes it), as at the start of playing.
void Resume(u32 nextFrame);
// Playback volume in percent, 0 (mute) to 100; applied when the device takes the samples.
void SetVolume(u32 percent);
u32 Volume();

// Device side: fills `frames` stereo frames (left from buffer 0, right from buffer 1) and
// advances the shared position, wrapping at the buffer end. Missing buffers play silence.
void Render(i16* stereo, u32 frames);

} // namespace AudioBuffers
