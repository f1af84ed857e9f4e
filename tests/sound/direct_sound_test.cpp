// Direct-sound FIFOs: samples placed in the mix at the moment their timer played them,
// timer selection, volume and targets, frames without samples, the record limit and
// 16-bit wrap-around.
#include "audio/channels.h"
#include "bus/dma.h"
#include "bus/memory_regions.h"
#include "sound_fixture.h"

#include <ostream>

#include <algorithm>

namespace {

constexpr i32 kS = 782687;

// A timer overflow `cycles` into the frame, with the CPU between two slices.
void OverflowAt(u32 cycles, u32 timer) {
    Machine.FrameCycles = cycles;
    Machine.SliceCounter = 0;
    FifoTimerOverflow(timer);
}

class DirectSoundTest : public SoundTest {
protected:
    void SetUp() override {
        SoundTest::SetUp();
        WriteSound16(0x84, 0x00);   // tone channels off: the FIFOs play regardless
        WriteSound16(0x82, 0x8B0C); // FIFO A both sides on timer 0, B nowhere; both full volume
    }
};

TEST_F(DirectSoundTest, SamplesArriveAtTheHostSampleAfterTheirOverflow) {
    std::vector<std::pair<i64, i32>> played; // time in sound units, scaled value
    StartFrameSound();
    played.push_back({1000 * 2048, 0}); // the silent sample queued by the reset
    OverflowAt(1000, 0);
    for (u32 k = 1; k <= 25; ++k) {
        PushFifo(0, static_cast<u8>(k * 5));
        u32 cycles = 1000 + 9973 * k;
        OverflowAt(cycles, 0);
        played.push_back({static_cast<i64>(cycles) * 2048, static_cast<i32>(k * 5) * 128});
    }
    MixedSound mixed = MixCurrentFrame();

    for (u32 j = 0; j < kSamplesPerFrame; ++j) {
        i32 expected = 0;
        for (auto [time, value] : played) {
            if (static_cast<i64>(j) * kS > time) {
                expected = value;
            }
        }
        ASSERT_EQ(mixed.left[j], expected) << "sample " << j;
        ASSERT_EQ(mixed.right[j], expected) << "sample " << j;
    }
}

TEST_F(DirectSoundTest, FrameWithoutOverflowsAddsNothing) {
    PushFifo(0, 100);
    StartFrameSound();
    OverflowAt(10, 0);
    OverflowAt(20, 0);
    MixCurrentFrame();
    const DirectSoundFifo& fifo = Machine.Sound.FifoA;
    i32 position = fifo.MixPosition;
    ASSERT_EQ(fifo.LastValue, 100 * 128);

    MixedSound quiet = MixFrames(1);
    EXPECT_TRUE(std::all_of(quiet.left.begin(), quiet.left.end(), [](i16 s) { return s == 0; }));
    EXPECT_EQ(fifo.MixPosition, position);
    EXPECT_EQ(fifo.LastValue, 100 * 128);

    // The next frame with a sample holds the last value until the sample arrives.
    PushFifo(0, 7);
    StartFrameSound();
    OverflowAt(100000, 0);
    MixedSound next = MixCurrentFrame();
    EXPECT_EQ(next.left[0], 100 * 128);
    EXPECT_EQ(next.left.back(), 7 * 128);
}

TEST_F(DirectSoundTest, SampleAfterTheLastHostSampleOpensTheNextFrame) {
    PushFifo(0, 20);
    PushFifo(0, 30);
    StartFrameSound();
    OverflowAt(280000, 0);
    OverflowAt(280100, 0); // 20: before host sample 734 (280513 cycles)
    OverflowAt(280800, 0); // 30: after it, before the frame ends
    MixedSound first = MixCurrentFrame();
    EXPECT_EQ(first.left.back(), 20 * 128);
    StartFrameSound();
    OverflowAt(100000, 0); // the FIFO has run dry: silence from here
    MixedSound next = MixCurrentFrame();
    EXPECT_EQ(next.left.front(), 30 * 128);
    EXPECT_EQ(next.left.back(), 0);
}

struct RefillCase {
    u32 fifo;
    u16 dmaControl; // DMAxCNT_H of the FIFO's channel
    bool requested;
};

std::ostream& operator<<(std::ostream& out, const RefillCase& c) {
    return out << "fifo" << c.fifo << "_dma" << std::hex << c.dmaControl;
}

class FifoRefillTest : public DirectSoundTest, public ::testing::WithParamInterface<RefillCase> {};

// A refill arms the FIFO's DMA channel the moment the level drops below 16.
TEST_P(FifoRefillTest, RequestsARefillBelowHalfFull) {
    const RefillCase& c = GetParam();
    WriteSound16(0x82, 0xBB0C); // both FIFOs on timer 0
    u32 channel = c.fifo + 1;
    bus::StoreLe<u16>(&Machine.IoRegisters[0xB0 + 12 * channel + 10], c.dmaControl);
    for (u8 b = 0; b < 16; ++b) {
        PushFifo(c.fifo, b); // 17 queued with the silent sample of the reset
    }
    StartFrameSound();
    OverflowAt(10, 0);
    EXPECT_FALSE(Machine.RunFlags & DmaArmedFlag(channel)) << "level 16";
    OverflowAt(20, 0);
    EXPECT_EQ((Machine.RunFlags & DmaArmedFlag(channel)) != 0, c.requested);
    EXPECT_EQ(Machine.RunFlags & DmaArmedFlag(3 - channel), 0) << "the other FIFO's channel";
    if (c.requested) {
        EXPECT_EQ(Machine.DmaRemaining[channel], 4u);
    }
}

INSTANTIATE_TEST_SUITE_P(Channels, FifoRefillTest,
                         ::testing::Values(RefillCase{0, 0xB640, true}, RefillCase{1, 0xB640, true},
                                           RefillCase{0, 0xB000, true}, RefillCase{0, 0x3640, false},
                                           RefillCase{0, 0xA640, false}, RefillCase{1, 0x9640, false}));

TEST_F(DirectSoundTest, ResetDropsWhatTheFramePlayedSoFar) {
    PushFifo(0, 90);
    StartFrameSound();
    OverflowAt(10, 0);
    OverflowAt(20, 0);
    WriteSound16(0x82, 0x8B0C);
    MixedSound mixed = MixCurrentFrame();
    EXPECT_TRUE(std::all_of(mixed.left.begin(), mixed.left.end(), [](i16 s) { return s == 0; }));
    EXPECT_EQ(Machine.Sound.FifoA.LastValue, 0);
}

TEST_F(DirectSoundTest, OnlyTheSelectedTimerPlaysAFifo) {
    WriteSound16(0x82, 0xCF0C); // FIFO A on timer 1, FIFO B on timer 1
    WriteSound16(0x82, 0x8F0C); // FIFO B on timer 0
    StartFrameSound();
    OverflowAt(10, 0);
    EXPECT_EQ(Machine.Sound.FifoA.ReadIndex, 0u);
    EXPECT_EQ(Machine.Sound.FifoB.ReadIndex, 1u);
    OverflowAt(20, 1);
    EXPECT_EQ(Machine.Sound.FifoA.ReadIndex, 1u);
    EXPECT_EQ(Machine.Sound.FifoB.ReadIndex, 1u);
    OverflowAt(30, 2); // timers 2 and 3 feed nothing
    EXPECT_EQ(Machine.Sound.FifoA.ReadIndex, 1u);
}

TEST_F(DirectSoundTest, NoFifoPlaysBeforeSoundcntHIsWritten) {
    ASSERT_EQ(StartMachine(TestProgram("idle_loop")), 0u);
    OverflowAt(10, 0);
    OverflowAt(10, 1);
    EXPECT_EQ(Machine.Sound.FifoA.ReadIndex, 0u);
    EXPECT_EQ(Machine.Sound.FifoB.ReadIndex, 0u);
}

struct TargetCase {
    u16 soundcntH;
    u32 fifo;
    i32 left; // multiplier of the sample on each side
    i32 right;
};

std::ostream& operator<<(std::ostream& out, const TargetCase& c) {
    return out << "soundcntH" << std::hex << c.soundcntH;
}

class FifoTargetTest : public DirectSoundTest, public ::testing::WithParamInterface<TargetCase> {};

TEST_P(FifoTargetTest, VolumeBitAndSides) {
    const TargetCase& c = GetParam();
    WriteSound16(0x82, c.soundcntH);
    PushFifo(c.fifo, 0xF6); // -10
    StartFrameSound();
    OverflowAt(0, 0);
    OverflowAt(0, 0);
    MixedSound mixed = MixCurrentFrame();
    EXPECT_EQ(mixed.left.back(), -10 * c.left);
    EXPECT_EQ(mixed.right.back(), -10 * c.right);
}

INSTANTIATE_TEST_SUITE_P(Targets, FifoTargetTest,
                         ::testing::Values(TargetCase{0x8B04, 0, 128, 128}, TargetCase{0x8B00, 0, 64, 64},
                                           TargetCase{0x8A04, 0, 128, 0}, TargetCase{0x8904, 0, 0, 128},
                                           TargetCase{0xB808, 1, 128, 128}, TargetCase{0xA800, 1, 64, 0},
                                           TargetCase{0x9808, 1, 0, 128}, TargetCase{0x8808, 1, 0, 0}));

TEST_F(DirectSoundTest, UnroutedFifoForgetsItsPosition) {
    for (u16 control : {0x8B0C, 0x000C}) { // routed (with a reset), then no side at all
        WriteSound16(0x82, control);
        PushFifo(0, 50);
        StartFrameSound();
        OverflowAt(0, 0);
        OverflowAt(0, 0);
        MixCurrentFrame();
        EXPECT_EQ(Machine.Sound.FifoA.LastValue, control & 0x0300 ? 50 * 128 : 0);
    }
    EXPECT_EQ(Machine.Sound.FifoA.MixPosition, 0);
    EXPECT_EQ(Machine.Sound.FifoA.LastValue, 0);
}

TEST_F(DirectSoundTest, BothFifosAndTonesWrapAround) {
    EnableSound(0x4400);
    WriteSound16(0x82, 0xBB0E); // both FIFOs on both sides, full volume, tones at 100 %
    WriteSoundRegister(0x70, 0x40);
    for (u32 i = 0; i < 16; ++i) {
        WriteWaveRam(i, 0xFF);
    }
    WriteSoundRegister(0x70, 0x80);
    WriteSoundRegister(0x73, 0x20);
    WriteSoundRegister(0x75, 0x80);
    PushFifo(0, 0x80);
    PushFifo(1, 0x80);
    StartFrameSound();
    OverflowAt(0, 0);
    OverflowAt(0, 0);
    MixedSound mixed = MixCurrentFrame();
    EXPECT_EQ(mixed.left.back(), static_cast<i16>(-128 * 128 * 2 - 105 * 64)); // -39488 wraps to 26048
    EXPECT_EQ(mixed.left.back(), 26048);
}

TEST_F(DirectSoundTest, RecordNeverOverflowsItsEntries) {
    StartFrameSound();
    const u32 overflows = 5000; // a timer far faster than any record can hold
    for (u32 k = 0; k < overflows; ++k) {
        PushFifo(0, static_cast<u8>(k));
        OverflowAt(k * 50, 0);
    }
    const DirectSoundFifo& fifo = Machine.Sound.FifoA;
    EXPECT_EQ(fifo.RecordCount, kFifoRecordSize - 1);
    EXPECT_EQ(fifo.ReadIndex, overflows % 32); // the FIFO itself kept draining
    MixedSound mixed = MixCurrentFrame();
    EXPECT_EQ(fifo.RecordCount, kFifoRecordSize);
    EXPECT_EQ(fifo.RecordTimes[kFifoRecordSize - 1], 0x7FFFFFFF);
    // Overflow k plays the byte pushed before overflow k - 1; the last recorded one holds.
    EXPECT_EQ(mixed.left.back(), static_cast<i8>(kFifoRecordSize - 3) * 128);
}

struct SliceCase {
    i32 sliceCounter;
    i32 recorded; // cycles into the frame
};

std::ostream& operator<<(std::ostream& out, const SliceCase& c) {
    return out << "slice" << std::hex << static_cast<u32>(c.sliceCounter);
}

class FifoTimeTest : public DirectSoundTest, public ::testing::WithParamInterface<SliceCase> {};

// A slice counter carrying a DMA or timer marker still places the sample in the frame.
TEST_P(FifoTimeTest, TimeStampIgnoresSliceMarkers) {
    StartFrameSound();
    Machine.FrameCycles = 5000;
    Machine.SliceCounter = GetParam().sliceCounter;
    FifoTimerOverflow(0);
    EXPECT_EQ(Machine.Sound.FifoA.RecordTimes[0], GetParam().recorded * 2048);
}

INSTANTIATE_TEST_SUITE_P(Markers, FifoTimeTest,
                         ::testing::Values(SliceCase{100, 4900}, SliceCase{100 - kDmaMarker, 4900},
                                           SliceCase{100 - kTimerMarker, 4900},
                                           SliceCase{100 - kDmaMarker - kTimerMarker, 4900},
                                           SliceCase{-20, 5020}, SliceCase{6000, -1000}));

TEST_F(DirectSoundTest, MixPositionStaysWithinOneSample) {
    Machine.Sound.FifoA.MixPosition = -kS + 100;
    for (i32 expected : {-kS + 37, -26}) { // 735 steps fall 63 units short of a frame
        StartFrameSound();
        OverflowAt(0, 0);
        MixCurrentFrame();
        EXPECT_EQ(Machine.Sound.FifoA.MixPosition, expected);
    }
}

} // namespace
