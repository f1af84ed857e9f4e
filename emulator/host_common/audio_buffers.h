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

// A device that plays from buffers of its own (DirectSound's) follows pause and fast-forward
// through these hooks; while one is set, FadeOut and Resume reach it as well. It applies
// Volume() to the samples it is given.
struct DeviceControls {
    void (*fadeOut)();                // ramp the queued sound down from the play position, drop writes
    void (*resume)(u32 bytePosition); // silence, play on from this position, take writes again
};
void SetDeviceControls(const DeviceControls* controls); // nullptr: none
// The ramp of FadeOut on one looping buffer of `count` samples: from sample `from` down to
// silence over a few milliseconds, silence everywhere after it.
void FadeSamples(i16* samples, u32 count, u32 from);

// Device side: fills `frames` stereo frames (left from buffer 0, right from buffer 1) and
// advances the shared position, wrapping at the buffer end. Missing buffers play silence.
void Render(i16* stereo, u32 frames);

} // namespace AudioBuffers
