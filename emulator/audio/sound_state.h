// Tone channels, direct-sound FIFOs and the per-frame mix buffers.
// All periods and phases count in 1/2048 of a CPU cycle.
#pragma once

#include "core/types.h"

constexpr u32 kFifoRecordSize = 3072; // entries per frame, end marker included

// Square channel; the sweep fields are used by Square1 only.
struct SquareChannel {
    // Bytes last written: sweep, length/duty, envelope, frequency low, control.
    u8 Raw0, Raw1, Raw2, Raw3, Raw4;
    i32 Period;
    i32 Phase; // units left until the end of the current period
    i32 DutyThreshold;
    i32 LatchedDuty;
    u8 LatchedVolume;
    u8 Duty;
    u8 LengthEnable;
    u8 LengthCounter;
    u8 EnvDirection;
    u8 EnvStepTime;
    u8 EnvCounter;
    u8 EnvInitial;
    u8 Volume;
    u8 SweepTime;
    u8 SweepShift;
    u8 SweepDirection;
    u8 SweepCounter;
};

struct WaveChannel {
    // Bytes last written: enable/banks, length, volume, frequency low, control.
    u8 Raw0, Raw1, Raw2, Raw3, Raw4;
    u8 Enable;
    u8 Position;
    u8 CurrentSample;
    u16 LengthCounter;
    u8 LengthEnable;
    u8 LengthMask;
    u8 VolumeShift; // 0, 1, 2, 9 (silent) or kWaveVolume75
    i32 Period;     // duration of one wave sample
    i32 Phase;
    u8 PlayBank; // bank number, 0 or 1, of WaveRam
    u8 CpuBank;
};

struct NoiseChannel {
    // Bytes last written: length, envelope, clock, control.
    u8 Raw0, Raw1, Raw2, Raw3;
    u8 LengthCounter;
    u8 LengthEnable;
    u8 EnvDirection;
    u8 EnvStepTime;
    u8 EnvCounter;
    u8 EnvInitial;
    u8 Volume;
    u8 Ratio;
    u8 ClockShift;
    u8 Width7;
    u32 Lfsr;
    u8 OutputBit;
    i32 Period;
    i32 Phase;
};

// A direct-sound FIFO and the time-stamped record of what it played this frame.
struct DirectSoundFifo {
    i8 Ring[32];
    u32 ReadIndex;
    u32 WriteIndex;
    u32 RecordCount;
    i8 RecordSamples[kFifoRecordSize];
    i32 RecordTimes[kFifoRecordSize]; // sound units since the frame start
    i32 MixPosition;                  // carried from frame to frame
    i16 LastValue;                    // scaled value of the last sample mixed
};

struct SoundState {
    SquareChannel Square1;
    SquareChannel Square2;
    WaveChannel Wave;
    NoiseChannel Noise;
    u8 WaveRam[32]; // bank 0 = bytes 0-15, bank 1 = bytes 16-31
    DirectSoundFifo FifoA;
    DirectSoundFifo FifoB;
    u8 VolumeTable[128]; // (i / 16) * (i % 16): master volume times channel output

    // Heap buffers, allocated by InitSound.
    u32* SamplesPerFrame; // 60 entries, indexed by FrameCounter mod 60
    i16* LeftMix;         // 735 samples per frame
    i16* RightMix;
};
