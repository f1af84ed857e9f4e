// Wave channel: playback order through the two banks, the bank the program reaches,
// position reset on enable and the output levels.
#include "audio/channels.h"
#include "sound_fixture.h"

#include <ostream>

#include <algorithm>

namespace {

// Fills a bank through the CPU side, which always reaches the bank not being played.
void FillBank(u32 bank, const std::vector<u8>& bytes) {
    WriteSoundRegister(0x70, bank == 0 ? 0x40 : 0x00);
    for (u32 i = 0; i < 16; ++i) {
        WriteWaveRam(i, bytes[i]);
    }
}

std::vector<u8> Ramp(u8 first) {
    std::vector<u8> bytes;
    for (u32 i = 0; i < 16; ++i) {
        bytes.push_back(static_cast<u8>(first + i));
    }
    return bytes;
}

// The samples in the order the channel plays them, one per position advance.
std::vector<u8> PlayedSamples(u32 count) {
    const WaveChannel& wave = Machine.Sound.Wave;
    std::vector<u8> samples;
    u8 position = wave.Position;
    for (u32 guard = 0; samples.size() < count && guard < 100000; ++guard) {
        u8 sample = WaveSample();
        if (wave.Position != position) {
            position = wave.Position;
            samples.push_back(sample);
        }
    }
    return samples;
}

std::vector<u8> Nibbles(const std::vector<u8>& bytes) {
    std::vector<u8> nibbles;
    for (u8 b : bytes) {
        nibbles.push_back(b >> 4);
        nibbles.push_back(b & 15);
    }
    return nibbles;
}

class WaveTest : public SoundTest {
protected:
    void SetUp() override {
        SoundTest::SetUp();
        FillBank(0, Ramp(0x01)); // nibbles 0,1,0,2,...
        FillBank(1, Ramp(0xA1));
        WriteSoundRegister(0x73, 0x20);
        WriteSoundRegister(0x74, 0x00); // frequency number 0: 43 host samples per wave sample
        WriteSoundRegister(0x75, 0x80);
    }
};

struct BankCase {
    u8 control;             // 0x70 value
    std::vector<u32> order; // banks in play order
};

std::ostream& operator<<(std::ostream& out, const BankCase& c) {
    return out << "control" << std::hex << +c.control;
}

class WaveBankTest : public WaveTest, public ::testing::WithParamInterface<BankCase> {};

TEST_P(WaveBankTest, PlaysTheSelectedBanksInOrder) {
    WriteSoundRegister(0x70, 0x00);
    WriteSoundRegister(0x70, GetParam().control);
    std::vector<u8> expected;
    for (u32 bank : GetParam().order) {
        std::vector<u8> nibbles = Nibbles(Ramp(bank == 0 ? 0x01 : 0xA1));
        expected.insert(expected.end(), nibbles.begin(), nibbles.end());
    }
    // The position advances before the fetch, so playback starts at position 1.
    std::rotate(expected.begin(), expected.begin() + 1, expected.end());
    EXPECT_EQ(PlayedSamples(expected.size()), expected);
}

INSTANTIATE_TEST_SUITE_P(Banks, WaveBankTest,
                         ::testing::Values(BankCase{0x80, {0}}, BankCase{0xC0, {1}}, BankCase{0xA0, {0, 1}},
                                           BankCase{0xE0, {1, 0}}));

TEST_F(WaveTest, ProgramReachesOnlyTheBankNotPlayed) {
    WriteSoundRegister(0x70, 0x80); // play bank 0
    EXPECT_EQ(Machine.Sound.Wave.CpuBank, 1);
    EXPECT_EQ(ReadWaveRam(0), 0xA1);
    WriteWaveRam(0, 0xFF);
    EXPECT_EQ(Machine.Sound.WaveRam[0], 0x01);
    EXPECT_EQ(Machine.Sound.WaveRam[16], 0xFF);

    WriteSoundRegister(0x70, 0xC0); // play bank 1: the program now sees bank 0
    EXPECT_EQ(ReadWaveRam(0), 0x01);
    EXPECT_EQ(ReadWaveRam(15 + 16), 0x10); // offsets wrap within the bank
}

TEST_F(WaveTest, EnableResetsThePositionOnlyWhenSwitchingOn) {
    WriteSoundRegister(0x70, 0x80);
    PlayedSamples(5);
    ASSERT_EQ(Machine.Sound.Wave.Position, 5);
    WriteSoundRegister(0x70, 0x80);
    EXPECT_EQ(Machine.Sound.Wave.Position, 5);
    WriteSoundRegister(0x70, 0x00);
    WriteSoundRegister(0x70, 0x80);
    EXPECT_EQ(Machine.Sound.Wave.Position, 0);
}

TEST_F(WaveTest, PlayingSampleIsKeptWhenItsByteIsRewritten) {
    WriteSoundRegister(0x70, 0xE0); // 64 samples: positions 32-63 come from the CPU bank
    PlayedSamples(32);
    ASSERT_EQ(Machine.Sound.Wave.Position, 32);
    u8 playing = Machine.Sound.Wave.CurrentSample;
    WriteWaveRam(0, 0xFF);
    EXPECT_EQ(WaveSample(), playing);
    EXPECT_EQ(PlayedSamples(1), std::vector<u8>{15}); // position 33: the rewritten low nibble
}

struct VolumeCase {
    u8 volume; // 0x73 value
    i16 level; // mix value for a full-scale sample (15) at master volume 7, 100 %
};

std::ostream& operator<<(std::ostream& out, const VolumeCase& c) {
    return out << "volume" << std::hex << +c.volume;
}

class WaveVolumeTest : public WaveTest, public ::testing::WithParamInterface<VolumeCase> {};

TEST_P(WaveVolumeTest, OutputLevel) {
    FillBank(0, std::vector<u8>(16, 0xFF));
    EnableSound(0x4400);
    WriteSoundRegister(0x73, GetParam().volume);
    WriteSoundRegister(0x70, 0x80);
    MixedSound mixed = MixFrames(1);
    i16 level = GetParam().level;
    EXPECT_TRUE(std::all_of(mixed.left.begin(), mixed.left.end(), [level](i16 s) { return s == level; }));
    EXPECT_EQ(mixed.left, mixed.right);
}

// The wave channel is mixed inverted; 75 % is x / 4 - x.
INSTANTIATE_TEST_SUITE_P(Levels, WaveVolumeTest,
                         ::testing::Values(VolumeCase{0x20, -105 * 64}, VolumeCase{0x40, -52 * 64},
                                           VolumeCase{0x60, -26 * 64}, VolumeCase{0x00, 0},
                                           VolumeCase{0x80, (26 - 105) * 64},
                                           VolumeCase{0xE0, (26 - 105) * 64}));

TEST_F(WaveTest, LengthExpiryStopsTheChannel) {
    EnableSound(0x4400);
    WriteSoundRegister(0x70, 0x80);
    WriteSoundRegister(0x72, 0xFF); // one tick
    WriteSoundRegister(0x75, 0xC0);
    MixFrames(1);
    EXPECT_EQ(ReadSoundRegister(0x84) & 4, 0);
    MixedSound mixed = MixFrames(1);
    EXPECT_TRUE(std::all_of(mixed.left.begin(), mixed.left.end(), [](i16 s) { return s == 0; }));
}

} // namespace
