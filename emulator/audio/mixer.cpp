// MixFrameSound: the four tone channels sample by sample with their clock events, then
// the direct-sound FIFOs, into LeftMix and RightMix. Sums are 16-bit and wrap.
#include "audio/channels.h"
#include "audio/direct_sound.h"
#include "audio/sound.h"
#include "bus/io_memory.h"
#include "core/machine_state.h"

#include <algorithm>

namespace {

constexpr i32 kFirstTick = 0x8928000; // 70224 cycles: a quarter frame
constexpr i32 kTickStep = 0x8924000;  // 70216 cycles

// What each channel output 0-15 adds to one side this frame: the enables, master
// volumes and the wave volume are fixed for the frame, so the sums need no tests.
struct SideWeights {
    i32 square1[16];
    i32 square2[16];
    i32 wave[16];
    i32 noise[16];
};

void BuildSide(SideWeights& side, u32 masterVolume, u16 enables) {
    const SoundState& sound = Machine.Sound;
    for (u32 s = 0; s < 16; ++s) {
        i32 x = sound.VolumeTable[masterVolume * 16 + s];
        side.square1[s] = (enables & 1) ? x : 0;
        side.square2[s] = (enables & 2) ? x : 0;
        i32 wave = sound.Wave.VolumeShift == kWaveVolume75 ? (x >> 2) - x : -(x >> sound.Wave.VolumeShift);
        side.wave[s] = (enables & 4) ? wave : 0;
        side.noise[s] = (enables & 8) ? -x : 0;
    }
}

// Four length ticks per frame; the sweep runs with the second and fourth.
struct FrameClock {
    i32 clock = 0;
    i32 nextTick = kFirstTick;
    u32 ticks = 0;

    void Advance() {
        clock += kSampleStep;
        if (clock >= nextTick) {
            if (ticks & 1) {
                SweepTick();
            }
            LengthTick();
            nextTick += kTickStep;
            ++ticks;
        }
    }
};

// With the master enable off the generators stand still; the clock events keep running.
template <bool kEnabled> void MixToneChannels(u32 sampleCount) {
    SoundState& sound = Machine.Sound;
    u16 control = io::Stored16(0x80);
    constexpr u32 kPsgShift[4] = {4, 5, 6, 6};
    u32 shift = kPsgShift[Machine.IoRegisters[0x82] & 3];
    SideWeights left;
    SideWeights right;
    BuildSide(left, (control >> 4) & 7, control >> 8);
    BuildSide(right, control & 7, control >> 12);

    FrameClock frameClock;
    for (u32 j = 0; j < sampleCount; ++j) {
        frameClock.Advance();
        if constexpr (kEnabled) {
            u8 s1 = Square1Sample();
            u8 s2 = Square2Sample();
            u8 s3 = WaveSample();
            u8 s4 = NoiseSample();
            i32 l = left.square1[s1] + left.square2[s2] + left.wave[s3] + left.noise[s4];
            i32 r = right.square1[s1] + right.square2[s2] + right.wave[s3] + right.noise[s4];
            sound.LeftMix[j] = static_cast<i16>(l * (1 << shift));
            sound.RightMix[j] = static_cast<i16>(r * (1 << shift));
        } else {
            sound.LeftMix[j] = 0;
            sound.RightMix[j] = 0;
        }
    }
}

} // namespace

u32 FrameSampleCount() {
    const u32* perFrame = Machine.Sound.SamplesPerFrame;
    return perFrame ? std::min(perFrame[Machine.FrameCounter % 60], kSamplesPerFrame) : kSamplesPerFrame;
}

void MixFrameSound() {
    SoundState& sound = Machine.Sound;
    if (!sound.LeftMix || !sound.RightMix || !sound.SamplesPerFrame) {
        return;
    }
    const u32 sampleCount = FrameSampleCount();
    if (Machine.IoRegisters[0x84] & 0x80) {
        MixToneChannels<true>(sampleCount);
    } else {
        MixToneChannels<false>(sampleCount);
    }
    EnvelopeTick();
    MixDirectSound(sampleCount); // whatever the master enable says
}
