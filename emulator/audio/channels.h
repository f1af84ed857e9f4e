// The four tone channels: register effects, per-sample generators and clock events.
// Used by the sound register file and the mixer; everything counts in sound units of
// 1/2048 CPU cycle.
#pragma once

#include "audio/sound_state.h"
#include "core/types.h"

constexpr i32 kSampleStep = 782687;     // one host sample: a frame of 280896 cycles / 735
constexpr i32 kFrameUnits = 0x224A0000; // one frame
constexpr i32 kMaxPeriod = 0x7FFFFFFF;  // periods saturate here instead of wrapping
constexpr u8 kWaveVolume75 = 0xFF;

// Register slots of a channel, in the order of its Raw bytes.
// Square: sweep, length/duty, envelope, frequency low, control.
void WriteSquareRegister(SquareChannel& channel, u32 slot, u8 value);
u8 ReadSquareRegister(const SquareChannel& channel, u32 slot);
// Wave: enable/banks, length, volume, frequency low, control.
void WriteWaveRegister(u32 slot, u8 value);
u8 ReadWaveRegister(u32 slot);
// Noise: length, envelope, clock, control.
void WriteNoiseRegister(u32 slot, u8 value);
u8 ReadNoiseRegister(u32 slot);

// Each returns the channel's output (0-15) for one host sample and advances it by one
// sample step. Called by the mixer only while sound is enabled.
u8 Square1Sample();
u8 Square2Sample();
u8 WaveSample();
u8 NoiseSample();
// One step of the noise shift register; returns the new output bit.
u8 LfsrStep();

// Clock events fired by the mixer at fixed sample positions of the frame.
void LengthTick();
void SweepTick();
void EnvelopeTick();

// Tone channels to their start-up state.
void ResetChannels();
