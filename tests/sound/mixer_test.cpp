// The tone part of the mix: left/right enables, master volumes, the SOUNDCNT_H level,
// the master enable and 16-bit wrap-around.
#include "sound_fixture.h"

#include <ostream>

#include <algorithm>

namespace {

// Each case gives the two control words and the peak expected on each side; the low three bits of
// soundcntL set the right volume and bits 4 to 6 the left, so 0x1173 gives 7 × 15 × 64 left and 3
// × 15 × 64 right.
struct LevelCase {
    u16 soundcntL;
    u16 soundcntH;
    i16 left; // peak of a full-volume square on channel 1
    i16 right;
};

std::ostream& operator<<(std::ostream& out, const LevelCase& c) {
    return out << std::hex << c.soundcntL << "_" << c.soundcntH;
}

class MixLevelTest : public SoundTest, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(MixLevelTest, EnablesAndVolumesSetEachSide) {
    const LevelCase& c = GetParam();
    EnableSound(0);
    WriteSound16(0x80, c.soundcntL);
    // The low bits of soundcntH scale the tones: 0 gives ×16, 1 gives ×32, and 2 and 3 both give
    // ×64.
    WriteSound16(0x82, c.soundcntH);
    // Square 1 at 50 % duty and volume 15, triggered by the write to 0x65.
    WriteSoundRegister(0x62, 0x80);
    WriteSoundRegister(0x63, 0xF0);
    WriteSoundRegister(0x64, 0xD0);
    WriteSoundRegister(0x65, 0x87);
    MixedSound mixed = MixFrames(1);
    EXPECT_EQ(*std::max_element(mixed.left.begin(), mixed.left.end()), c.left);
    EXPECT_EQ(*std::max_element(mixed.right.begin(), mixed.right.end()), c.right);
    // The low half of the square mixes as 0, never below it.
    EXPECT_GE(*std::min_element(mixed.left.begin(), mixed.left.end()), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Levels, MixLevelTest,
    ::testing::Values(LevelCase{0x1177, 2, 105 * 64, 105 * 64}, LevelCase{0x0177, 2, 105 * 64, 0},
                      LevelCase{0x1077, 2, 0, 105 * 64}, LevelCase{0x1173, 2, 105 * 64, 45 * 64},
                      LevelCase{0x1137, 2, 45 * 64, 105 * 64}, LevelCase{0x1100, 2, 0, 0},
                      LevelCase{0x2277, 2, 0, 0}, LevelCase{0x1177, 0, 105 * 16, 105 * 16},
                      LevelCase{0x1177, 1, 105 * 32, 105 * 32}, LevelCase{0x1177, 3, 105 * 64, 105 * 64}));

TEST_F(SoundTest, MasterEnableOffSilencesTheToneChannels) {
    EnableSound(0xFF00);
    WriteSoundRegister(0x63, 0xF0);
    WriteSoundRegister(0x65, 0x87);
    WriteSound16(0x84, 0x00);
    MixedSound mixed = MixFrames(1);
    EXPECT_TRUE(std::all_of(mixed.left.begin(), mixed.left.end(), [](i16 s) { return s == 0; }));
    // With the master enable off the square's phase does not advance.
    EXPECT_EQ(Machine.Sound.Square1.Phase, 0); // the generators stood still
}

TEST_F(SoundTest, ChannelsSumWithTheirSigns) {
    EnableSound(0x1500); // square 1 and wave on the left, square 1 only on the right
    WriteSoundRegister(0x62, 0xC0);
    WriteSoundRegister(0x63, 0xF0);
    WriteSoundRegister(0x64, 0x00);
    WriteSoundRegister(0x65, 0x87);
    WriteSoundRegister(0x70, 0x40); // fill bank 0 with full-scale samples
    for (u32 i = 0; i < 16; ++i) {
        WriteWaveRam(i, 0xFF);
    }
    WriteSoundRegister(0x70, 0x80);
    WriteSoundRegister(0x73, 0x40); // 50 %
    WriteSoundRegister(0x75, 0x80);
    MixedSound mixed = MixFrames(1);
    for (size_t j = 0; j < mixed.left.size(); ++j) {
        // The wave channel at 50 % adds a constant negative offset on the left only: 7 × 15 = 105,
        // halved to 52, times 64.
        EXPECT_EQ(mixed.left[j], mixed.right[j] - 52 * 64) << j;
    }
}

} // namespace
