// Noise channel: the 15- and 7-bit shift register sequences, the step rate, silent
// clock settings and periods too long for 32 bits.
#include "audio/channels.h"
#include "sound_fixture.h"

#include <ostream>

#include <algorithm>

namespace {

// The shift register bit by bit: feedback into bit 0 from bit 14 and bit 13 (15-bit
// mode) or bit 8 (7-bit mode); the output is bit 14 before the shift.
class ReferenceLfsr {
public:
    explicit ReferenceLfsr(bool width7) : tap_(width7 ? 8 : 13) {
        for (u32 i = 0; i < 15; ++i) {
            bits_[i] = (0x5AB1 >> i) & 1;
        }
    }
    u8 Step() {
        u8 out = bits_[14];
        u8 feedback = bits_[14] ^ bits_[tap_];
        for (u32 i = 14; i > 0; --i) {
            bits_[i] = bits_[i - 1];
        }
        bits_[0] = feedback;
        return out;
    }

private:
    u32 tap_;
    u8 bits_[15] = {};
};

void PlayNoise(u8 clock) {
    EnableSound(0x8800);
    WriteSoundRegister(0x79, 0xF0);
    WriteSoundRegister(0x7C, clock);
    WriteSoundRegister(0x7D, 0x80);
}

class NoiseSequenceTest : public SoundTest, public ::testing::WithParamInterface<bool> {};

TEST_P(NoiseSequenceTest, FastestClockStepsOncePerSample) {
    bool width7 = GetParam();
    PlayNoise(width7 ? 0x09 : 0x01); // ratio 1, clock shift 0: a period shorter than a sample
    ReferenceLfsr reference(width7);
    std::vector<u8> expected;
    for (u32 i = 0; i < 3 * kSamplesPerFrame; ++i) {
        expected.push_back(reference.Step());
    }
    MixedSound mixed = MixFrames(3);
    std::vector<u8> played;
    for (i16 s : mixed.left) {
        ASSERT_TRUE(s == 0 || s == -kFullTone) << s; // the noise channel is mixed inverted
        played.push_back(s != 0);
    }
    EXPECT_EQ(played, expected);
}

INSTANTIATE_TEST_SUITE_P(Widths, NoiseSequenceTest, ::testing::Bool());

TEST_F(SoundTest, FifteenBitSequenceRepeatsAfter32767Steps) {
    WriteSoundRegister(0x7C, 0x01);
    std::vector<u8> bits;
    for (u32 i = 0; i < 2 * 32767 + 100; ++i) {
        bits.push_back(LfsrStep());
    }
    EXPECT_TRUE(std::equal(bits.begin() + 100, bits.begin() + 32867, bits.begin() + 32867));
    EXPECT_FALSE(std::equal(bits.begin() + 100, bits.begin() + 1100, bits.begin() + 100 + 127));
}

TEST_F(SoundTest, SlowClockStepsAtItsPeriod) {
    PlayNoise(0x31); // ratio 1, clock shift 3: 2^22 units, about 5.4 samples
    const NoiseChannel& noise = Machine.Sound.Noise;
    u32 steps = 0;
    const u32 samples = 10 * kSamplesPerFrame;
    for (u32 i = 0; i < samples; ++i) {
        u32 before = noise.Lfsr;
        NoiseSample();
        steps += noise.Lfsr != before;
    }
    EXPECT_NEAR(steps, samples * kUnitsPerSample / (1 << 22), 1.0);
}

struct ClockCase {
    u8 clock;
    bool audible;
};

std::ostream& operator<<(std::ostream& out, const ClockCase& c) {
    return out << "clock" << std::hex << +c.clock;
}

class NoiseClockTest : public SoundTest, public ::testing::WithParamInterface<ClockCase> {};

TEST_P(NoiseClockTest, SilentClockSettings) {
    PlayNoise(GetParam().clock);
    MixedSound mixed = MixFrames(2);
    bool audible = std::any_of(mixed.left.begin(), mixed.left.end(), [](i16 s) { return s != 0; });
    EXPECT_EQ(audible, GetParam().audible);
}

INSTANTIATE_TEST_SUITE_P(Clocks, NoiseClockTest,
                         ::testing::Values(ClockCase{0x00, false}, ClockCase{0xE1, false},
                                           ClockCase{0xF1, false}, ClockCase{0x01, true},
                                           ClockCase{0x10, true}));

class NoiseLongPeriodTest : public SoundTest, public ::testing::WithParamInterface<u8> {};

TEST_P(NoiseLongPeriodTest, PeriodsBeyond32BitsSaturate) {
    PlayNoise(GetParam());
    EXPECT_EQ(Machine.Sound.Noise.Period, kMaxPeriod);
    u32 before = Machine.Sound.Noise.Lfsr;
    MixFrames(1);
    EXPECT_NE(Machine.Sound.Noise.Lfsr, before); // the first sample starts a period
    before = Machine.Sound.Noise.Lfsr;
    MixFrames(1);
    EXPECT_EQ(Machine.Sound.Noise.Lfsr, before); // and the next step is over 2700 samples away
}

INSTANTIATE_TEST_SUITE_P(Clocks, NoiseLongPeriodTest, ::testing::Values(0xD7, 0xB5, 0xD0));

} // namespace
