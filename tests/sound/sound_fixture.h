// Shared set-up of the sound tests: a started machine whose sound registers are written
// directly and whose frames are mixed without running the CPU.
#pragma once

#include "audio/sound.h"
#include "core/machine_state.h"
#include "support/machine_fixture.h"

#include <gtest/gtest.h>

#include <vector>

struct MixedSound {
    std::vector<i16> left;
    std::vector<i16> right;
};

class SoundTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(StartMachine(TestProgram("idle_loop")), 0u); }
    void TearDown() override { StopMachine(); }
};

// A halfword register write as the I/O register file passes it on: low byte first.
inline void WriteSound16(u32 offset, u16 value) {
    if (offset >= 0x80) {
        WriteSoundControl(offset, value);
        return;
    }
    WriteSoundRegister(offset, static_cast<u8>(value));
    WriteSoundRegister(offset + 1, static_cast<u8>(value >> 8));
}

inline u16 ReadSound16(u32 offset) {
    return static_cast<u16>(ReadSoundRegister(offset) | ReadSoundRegister(offset + 1) << 8);
}

// Master enable on, both sides at volume 7, the tone channels at full (100 %) level.
inline void EnableSound(u16 channelEnables) {
    WriteSound16(0x84, 0x80);
    WriteSound16(0x80, static_cast<u16>(channelEnables | 0x77));
    WriteSound16(0x82, 0x0002);
}

// Ends the current frame: mixes what the frame recorded and returns the samples.
inline MixedSound MixCurrentFrame() {
    Machine.FrameCounter += 1;
    MixFrameSound();
    return {{Machine.Sound.LeftMix, Machine.Sound.LeftMix + kSamplesPerFrame},
            {Machine.Sound.RightMix, Machine.Sound.RightMix + kSamplesPerFrame}};
}

// Mixes `frames` whole frames the way RunFrame brackets them, without CPU time in between.
inline MixedSound MixFrames(u32 frames) {
    MixedSound mixed;
    for (u32 f = 0; f < frames; ++f) {
        StartFrameSound();
        MixedSound frame = MixCurrentFrame();
        mixed.left.insert(mixed.left.end(), frame.left.begin(), frame.left.end());
        mixed.right.insert(mixed.right.end(), frame.right.begin(), frame.right.end());
    }
    return mixed;
}

// Number of low-to-high transitions: one per period of a pulse wave.
inline u32 RisingEdges(const std::vector<i16>& samples) {
    u32 edges = 0;
    for (size_t i = 1; i < samples.size(); ++i) {
        if (samples[i - 1] <= 0 && samples[i] > 0) {
            ++edges;
        }
    }
    return edges;
}

// Full tone level: master volume 7 times channel output 15, shifted by 6 at 100 %.
constexpr i16 kFullTone = 105 * 64;
// Sound units per host sample and per frame.
constexpr double kUnitsPerSample = 782687.0;
