// Sound: channel state, FIFOs and the per-frame mix.
#pragma once

#include "core/types.h"

constexpr u32 kSamplesPerFrame = 735;
constexpr u32 kHostSampleRate = 44100;

// Allocates the mix buffers and sets the channels to their start-up state; false when
// there is no memory.
bool InitSound();
void FreeSound();
// Clears the frame's FIFO records and FrameCycles.
void StartFrameSound();
// Sound registers 0x60-0x8F (offset from 0x04000000), one byte at a time. For the control
// registers 0x80-0x8F a byte write stores that byte of the register; a halfword write may
// equally be passed as its low byte and then its high byte.
u8 ReadSoundRegister(u32 offset);
void WriteSoundRegister(u32 offset, u8 value);
// The control registers SOUNDCNT_L/H/X and SOUNDBIAS (0x80-0x8E) as halfwords.
u16 ReadSoundControl(u32 offset);
void WriteSoundControl(u32 offset, u16 value);
// Wave RAM as the CPU sees it (the bank not being played), offset 0-15.
u8 ReadWaveRam(u32 offset);
void WriteWaveRam(u32 offset, u8 value);
// Direct-sound FIFOs: 0 = A, 1 = B.
void ResetFifo(u32 fifo);
void PushFifo(u32 fifo, u8 sample);
// Timer 0 or 1 overflowed: the FIFOs fed by that timer play their next sample.
void FifoTimerOverflow(u32 timer);
// Turns the frame's channel state and FIFO records into LeftMix and RightMix.
void MixFrameSound();
// Host samples of the current frame, never more than the mix buffers hold.
u32 FrameSampleCount();
