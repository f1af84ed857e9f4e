// Square channels: duty cycles and frequency, silent frequency numbers, envelope steps,
// sweep in both directions and length expiry.
#include "audio/channels.h"
#include "sound_fixture.h"

#include <ostream>

#include <algorithm>

namespace {

// Register offsets of one square channel, so each helper and test can drive either channel through
// the same code.
struct SquareRegisters {
    u32 duty;
    u32 envelope;
    u32 frequencyLow;
    u32 control;
    u16 enables; // SOUNDCNT_L left and right enable bits
    SquareChannel SoundState::*channel;
};

// Offsets and SOUNDCNT_L enable bits for each channel; 0x1100 and 0x2200 set both sides, which is
// why the tests can expect equal left and right mixes.
constexpr SquareRegisters kSquare1{0x62, 0x63, 0x64, 0x65, 0x1100, &SoundState::Square1};
constexpr SquareRegisters kSquare2{0x68, 0x69, 0x6C, 0x6D, 0x2200, &SoundState::Square2};

// The control byte goes last because its 0x80 bit restarts the channel, so the restart comes after
// duty, envelope and the low frequency byte are in place: 1792 (0x700) writes 0x00 as the low byte
// and 0x87 to control.
void PlaySquare(const SquareRegisters& regs, u32 frequency, u8 duty, u8 envelope = 0xF0) {
    EnableSound(regs.enables);
    WriteSoundRegister(regs.duty, duty);
    WriteSoundRegister(regs.envelope, envelope);
    WriteSoundRegister(regs.frequencyLow, frequency & 0xFF);
    WriteSoundRegister(regs.control, static_cast<u8>(0x80 | (frequency >> 8)));
}

// One period lasts (2048 - frequency) * 2^18 units, the same figure the Period field holds;
// dividing the samples' total units by it gives the expected number of waveform periods.
double PeriodsIn(size_t samples, u32 frequency) {
    return samples * kUnitsPerSample / ((2048.0 - frequency) * (1 << 18));
}

struct DutyCase {
    bool first;
    u8 duty;
    double highFraction;
};

std::ostream& operator<<(std::ostream& out, const DutyCase& c) {
    return out << (c.first ? "square1" : "square2") << "_duty" << std::hex << +c.duty;
}

class SquareDutyTest : public SoundTest, public ::testing::WithParamInterface<DutyCase> {};

// Ten frames at 1792: the left channel must hold only 0 and kFullTone, its high share must lie
// within 0.02 of the duty, and its rising-edge count must lie within one period of PeriodsIn.
TEST_P(SquareDutyTest, HighForTheDutyFractionAtTheProgrammedFrequency) {
    const DutyCase& c = GetParam();
    const u32 frequency = 1792; // 256 * 128 cycles per period: about 86 host samples
    PlaySquare(c.first ? kSquare1 : kSquare2, frequency, c.duty);
    MixedSound mixed = MixFrames(10);

    size_t high = std::count(mixed.left.begin(), mixed.left.end(), kFullTone);
    size_t low = std::count(mixed.left.begin(), mixed.left.end(), 0);
    EXPECT_EQ(high + low, mixed.left.size()) << "only silence and full level expected";
    EXPECT_NEAR(static_cast<double>(high) / mixed.left.size(), c.highFraction, 0.02);
    EXPECT_NEAR(RisingEdges(mixed.left), PeriodsIn(mixed.left.size(), frequency), 1.0);
    EXPECT_EQ(mixed.left, mixed.right);
}

// The top two bits of the duty byte pick 12.5, 25, 50 or 75 % high, and both channels follow the
// same table.
INSTANTIATE_TEST_SUITE_P(Duties, SquareDutyTest,
                         ::testing::Values(DutyCase{true, 0x00, 0.125}, DutyCase{true, 0x40, 0.25},
                                           DutyCase{true, 0x80, 0.5}, DutyCase{true, 0xC0, 0.75},
                                           DutyCase{false, 0x00, 0.125}, DutyCase{false, 0x40, 0.25},
                                           DutyCase{false, 0x80, 0.5}, DutyCase{false, 0xC0, 0.75}));

class SquareFrequencyTest : public SoundTest, public ::testing::WithParamInterface<u32> {};

// Frequency 2044 has a period of 4 * 2^18 units and still sounds; 2045 and above, with 3 units or
// fewer, must leave both mixed frames silent.
TEST_P(SquareFrequencyTest, FrequencyNumbersAbove2044AreSilent) {
    u32 frequency = GetParam();
    PlaySquare(kSquare1, frequency, 0x80);
    MixedSound mixed = MixFrames(2);
    bool audible = std::any_of(mixed.left.begin(), mixed.left.end(), [](i16 s) { return s != 0; });
    EXPECT_EQ(audible, frequency <= 2044);
}

INSTANTIATE_TEST_SUITE_P(Edges, SquareFrequencyTest, ::testing::Values(2000u, 2044u, 2045u, 2046u, 2047u));

// A low-byte write replaces only the low eight bits, so 0x5AB becomes 0x512; a control write
// without 0x80 combines its high bits with the stored low byte, giving 0x312.
TEST_F(SoundTest, FrequencyLowWriteKeepsTheHighBits) {
    PlaySquare(kSquare2, 0x5AB, 0x80);
    WriteSoundRegister(0x6C, 0x12);
    EXPECT_EQ(Machine.Sound.Square2.Period, (2048 - 0x512) << 18);
    WriteSoundRegister(0x6D, 0x03); // high bits with the stored low byte, no restart
    EXPECT_EQ(Machine.Sound.Square2.Period, (2048 - 0x312) << 18);
}

// The envelope byte holds the volume in its top nibble, bit 3 for up and the step time in its low
// three bits; a step comes every step time plus one frames, so 0xF1 drops every second frame, 0x0A
// rises every third and a step time of 0 holds the volume, which clamps at 0 and 15 (0x11, 0xE9).
struct EnvelopeCase {
    u8 envelope;
    std::vector<u8> volumes; // after each frame
};

std::ostream& operator<<(std::ostream& out, const EnvelopeCase& c) {
    return out << "envelope" << std::hex << +c.envelope;
}

class SquareEnvelopeTest : public SoundTest, public ::testing::WithParamInterface<EnvelopeCase> {};

TEST_P(SquareEnvelopeTest, VolumeStepsEveryStepTimePlusOneFrames) {
    const EnvelopeCase& c = GetParam();
    PlaySquare(kSquare1, 2000, 0x80, c.envelope);
    // The volume the next frame starts with; that frame's peak is expected to be 7 * volume * 64,
    // e.g. 6720 at volume 15.
    u8 volume = c.envelope >> 4;
    for (u8 expected : c.volumes) {
        MixedSound mixed = MixFrames(1);
        // The frame plays the volume it started with (the step comes after its last sample),
        // from the first period boundary on: about 16 samples at this frequency.
        EXPECT_EQ(*std::max_element(mixed.left.begin() + 20, mixed.left.end()), 7 * volume * 64);
        volume = Machine.Sound.Square1.Volume;
        EXPECT_EQ(volume, expected);
    }
}

INSTANTIATE_TEST_SUITE_P(Steps, SquareEnvelopeTest,
                         ::testing::Values(EnvelopeCase{0xF1, {15, 14, 14, 13, 13, 12}},
                                           EnvelopeCase{0x0A, {0, 0, 1, 1, 1, 2}},
                                           EnvelopeCase{0xE9, {14, 15, 15, 15, 15, 15}},
                                           EnvelopeCase{0x11, {1, 0, 0, 0, 0, 0}},
                                           EnvelopeCase{0xF0, {15, 15, 15, 15, 15, 15}}));

// 0xF1 has stepped twice after four frames, from 15 to 13, so the read shows 0xD1: the current
// volume in the top nibble, with the written low bits kept.
TEST_F(SoundTest, EnvelopeReadShowsTheCurrentVolume) {
    PlaySquare(kSquare1, 2000, 0x80, 0xF1);
    MixFrames(4); // two steps down
    EXPECT_EQ(ReadSoundRegister(0x63), 0xD1);
}

// The sweep register value and the Square1 period expected after each frame, starting from the
// 1024 units that frequency 1024 sets.
struct SweepCase {
    u8 sweep;
    std::vector<i32> periods; // in units of 2^18, after each frame
};

std::ostream& operator<<(std::ostream& out, const SweepCase& c) {
    return out << "sweep" << std::hex << +c.sweep;
}

class SquareSweepTest : public SoundTest, public ::testing::WithParamInterface<SweepCase> {};

TEST_P(SquareSweepTest, SweepChangesThePeriod) {
    const SweepCase& c = GetParam();
    PlaySquare(kSquare1, 1024, 0x80);
    WriteSoundRegister(0x60, c.sweep);
    for (i32 expected : c.periods) {
        MixFrames(1);
        EXPECT_EQ(Machine.Sound.Square1.Period, expected << 18);
    }
}

// 0x11 halves the period each frame, 0x19 (bit 3 set) multiplies it by 1.5 and 0x12 (shift 2) by
// 0.75, while a sweep time of 0 (0x01) or a shift of 0 (0x10) leaves it at 1024.
INSTANTIATE_TEST_SUITE_P(
    Directions, SquareSweepTest,
    ::testing::Values(SweepCase{0x11, {512, 256, 128, 64}}, SweepCase{0x19, {1536, 2304, 3456, 5184}},
                      SweepCase{0x12, {768, 576, 432, 324}}, SweepCase{0x21, {1024, 512, 256, 256}},
                      SweepCase{0x01, {1024, 1024, 1024}}, SweepCase{0x10, {1024, 1024, 1024}}));

// The shortest audible period is (2048 - 2044) * 2^18 = 2^20; halving from 1024 units (2^28) gives
// 2^19 after nine frames, so the first frame sounds and the twelfth is silent.
TEST_F(SoundTest, SweepDownPastTheHighestFrequencySilencesTheChannel) {
    PlaySquare(kSquare1, 1024, 0x80);
    WriteSoundRegister(0x60, 0x11);
    MixedSound mixed = MixFrames(12); // the period halves each frame: below 2^20 after nine
    // Start of the last frame's kSamplesPerFrame samples.
    auto lastFrame = mixed.left.end() - kSamplesPerFrame;
    EXPECT_TRUE(
        std::any_of(mixed.left.begin(), mixed.left.begin() + kSamplesPerFrame, [](i16 s) { return s; }));
    EXPECT_TRUE(std::all_of(lastFrame, mixed.left.end(), [](i16 s) { return s == 0; }));
}

// Frequency 0 gives a period of 2048 * 2^18 = 2^29; times 1.5 per frame, it passes 2^31 within
// four frames, so the period must stop at kMaxPeriod and DutyThreshold must stay positive.
TEST_F(SoundTest, SweepUpSaturatesInsteadOfWrapping) {
    PlaySquare(kSquare1, 0, 0x80);
    WriteSoundRegister(0x60, 0x19);
    MixFrames(40); // would pass 2^31 after a few frames
    EXPECT_EQ(Machine.Sound.Square1.Period, kMaxPeriod);
    EXPECT_GT(Machine.Sound.Square1.DutyThreshold, 0);
}

// Length bits 63 load a counter of 64 - 63 = 1, so a single length tick stops the channel; until
// then status bit 0 shows it running.
TEST_F(SoundTest, LengthExpirySilencesAtTheNextTick) {
    EnableSound(0x1100);
    WriteSoundRegister(0x62, 0xBF); // duty 50 %, length bits 63
    WriteSoundRegister(0x63, 0xF0);
    WriteSoundRegister(0x64, 2000 & 0xFF);
    WriteSoundRegister(0x65, 0xC0 | (2000 >> 8)); // restart with the length function on
    EXPECT_EQ(Machine.Sound.Square1.LengthCounter, 1);
    EXPECT_EQ(ReadSoundRegister(0x84) & 1, 1);

    MixedSound mixed = MixFrames(1);
    // The first length tick comes at sample 183; the period then running ends within 17.
    EXPECT_TRUE(std::any_of(mixed.left.begin(), mixed.left.begin() + 183, [](i16 s) { return s; }));
    EXPECT_TRUE(std::all_of(mixed.left.begin() + 183 + 17, mixed.left.end(), [](i16 s) { return s == 0; }));
    EXPECT_EQ(ReadSoundRegister(0x65), 0);
    EXPECT_EQ(ReadSoundRegister(0x84) & 1, 0);
}

// Without EnableSound, 0x65 = 0xC0 restarts Square1 with a counter of 1 while status bit 7 stays
// clear, and one frame still ticks the counter to expiry.
TEST_F(SoundTest, LengthCountsDownWhileTheMasterEnableIsOff) {
    WriteSoundRegister(0x62, 0x3F);
    WriteSoundRegister(0x65, 0xC0);
    ASSERT_EQ(ReadSoundRegister(0x84) & 0x81, 0x01);
    MixFrames(1);
    EXPECT_EQ(ReadSoundRegister(0x84) & 1, 0);
}

// Register writes applied in order, then the LengthCounter expected for the chosen channel.
struct LengthLoadCase {
    const char* name;
    std::vector<std::pair<u32, u8>> writes;
    u32 channel; // 0, 1 square, 2 wave, 3 noise
    u32 expected;
};

std::ostream& operator<<(std::ostream& out, const LengthLoadCase& c) {
    return out << c.name;
}

// Indexes 0 to 3 as in LengthLoadCase; any index above 2 reads the noise counter.
u32 LengthCounterOf(u32 channel) {
    const SoundState& sound = Machine.Sound;
    switch (channel) {
    case 0:
        return sound.Square1.LengthCounter;
    case 1:
        return sound.Square2.LengthCounter;
    case 2:
        return sound.Wave.LengthCounter;
    default:
        return sound.Noise.LengthCounter;
    }
}

class LengthLoadTest : public SoundTest, public ::testing::WithParamInterface<LengthLoadCase> {};

TEST_P(LengthLoadTest, LoadsTheLengthCounter) {
    for (auto [offset, value] : GetParam().writes) {
        WriteSoundRegister(offset, value);
    }
    EXPECT_EQ(LengthCounterOf(GetParam().channel), GetParam().expected);
}

// With the length function on, a load gives 64 minus the length bits (wave: 256 minus the byte),
// so 0x10 gives 48 and 240, 0x30 gives 16, 0x3E gives 2 and 0 gives 64 and 256; without it, square
// and noise show 63 and a wave restart 0xFF, while a wave length write loads anyway.
INSTANTIATE_TEST_SUITE_P(
    Writes, LengthLoadTest,
    ::testing::Values(LengthLoadCase{"SquareRestartWithoutLength", {{0x62, 0x10}, {0x65, 0x80}}, 0, 63},
                      LengthLoadCase{"SquareRestartWithLength", {{0x68, 0x10}, {0x6D, 0xC0}}, 1, 48},
                      LengthLoadCase{
                          "DutyWriteWithoutLengthKeepsCounter", {{0x65, 0x80}, {0x62, 0x00}}, 0, 63},
                      LengthLoadCase{"DutyWriteWithLengthLoads", {{0x65, 0x40}, {0x62, 0x30}}, 0, 16},
                      LengthLoadCase{"WaveRestartWithoutLength", {{0x72, 0x10}, {0x75, 0x80}}, 2, 0xFF},
                      LengthLoadCase{"WaveRestartWithLength", {{0x72, 0x10}, {0x75, 0xC0}}, 2, 240},
                      LengthLoadCase{"WaveLengthWriteAlwaysLoads", {{0x72, 0x00}}, 2, 256},
                      LengthLoadCase{"NoiseLengthWithoutLength", {{0x78, 0x00}}, 3, 63},
                      LengthLoadCase{"NoiseLengthWithLength", {{0x7D, 0x40}, {0x78, 0x00}}, 3, 64},
                      LengthLoadCase{"NoiseRestartWithLength", {{0x78, 0x3E}, {0x7D, 0xC0}}, 3, 2}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
