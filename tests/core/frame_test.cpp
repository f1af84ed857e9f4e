// The frame routine: line timing flags, video interrupts, drawing decisions, the
// per-frame latches and the keyboard at the end of the frame.
#include "bus/bus.h"
#include "bus/io_memory.h"
#include "core/frame.h"
#include "core/log.h"
#include "core/machine_state.h"
#include "host_common/keyboard.h"
#include "support/machine_fixture.h"
#include "support/test_host.h"
#include "support/test_names.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

// Every test in this fixture starts the machine from a four-byte image, idle.gba, written to a
// fresh temporary folder and stops it again in TearDown; a non-zero result from StartMachine ends
// the test before its body runs.
class FrameTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(StartMachine(WriteBytes(MakeTempDir() + "/idle.gba", {0xFE, 0xFF, 0xFF, 0xEA})), 0u);
    }
    void TearDown() override { StopMachine(); }

    static void SetIo16(u32 offset, u16 value) { io::Store16(offset, value); }
    static u16 Io16(u32 offset) { return io::Stored16(offset); }
    // KEYINPUT is active low: with nothing pressed all ten bits are set (0x03FF), and each pressed
    // key clears its bit.
    static u16 Keys() { return Io16(0x130); }
};

TEST_F(FrameTest, EndsInVerticalBlankOnLine228) {
    // A frame run with a non-zero argument is drawn; after it VCOUNT reads 228, DISPSTAT bit 0
    // shows vertical blank and the frame counter has moved once.
    RunFrame(1);
    EXPECT_EQ(Io16(0x06), 228);
    EXPECT_EQ(Io16(0x04) & 1, 1);
    EXPECT_EQ(Machine.FrameCounter, 1u);
}

struct IrqCase {
    const char* name;
    u16 dispstat;
    u16 ifBits;
};

class VideoInterrupts : public FrameTest, public ::testing::WithParamInterface<IrqCase> {};

TEST_P(VideoInterrupts, RaiseTheirFlagOnlyWhenEnabled) {
    const IrqCase& c = GetParam();
    SetIo16(0x04, c.dispstat);
    RunFrame(0);
    EXPECT_EQ(Io16(0x202), c.ifBits) << c.name;
    // The mask 0xFF38 keeps only the enable bits and the match line; the status bits 0 to 2 are
    // the frame's own.
    EXPECT_EQ(Io16(0x04) & 0xFF38, c.dispstat & 0xFF38) << "enables and the match line are kept";
}

INSTANTIATE_TEST_SUITE_P(Dispstat, VideoInterrupts,
                         ::testing::Values(IrqCase{"nothing enabled", 0x0000, 0},
                                           IrqCase{"vblank", 0x0008, 1}, IrqCase{"hblank", 0x0010, 2},
                                           IrqCase{"vcount line 0", 0x0020, 4},
                                           IrqCase{"vcount line 227", 0xE320, 4},
                                           IrqCase{"vcount line 228 never matches", 0xE420, 0},
                                           IrqCase{"all three", 0x9638, 7}),
                         NameOfCase());

TEST_F(FrameTest, VcountMatchFlagIsSetOnTheMatchingLineOnly) {
    SetIo16(0x04, 0xE300); // line 227, no interrupt
    RunFrame(0);
    EXPECT_EQ(Io16(0x04) & 4, 4) << "still on line 227 at the frame's end";
    SetIo16(0x04, 0x0500);
    RunFrame(0);
    EXPECT_EQ(Io16(0x04) & 4, 0);
}

// Backdrop 0x001F is red in the machine's colour order; with forced blank set in DISPCNT every
// pixel becomes 0xF800, the same red in host order.
TEST_F(FrameTest, ForcedBlankFillsRowsWithTheBackdropColour) {
    BusWrite16(0x05000000, 0x001F);
    SetIo16(0x00, 0x0080);
    RunFrame(1);
    for (u32 i = 0; i < kScreenWidth * kScreenHeight; ++i) {
        ASSERT_EQ(Machine.FrameBuffer[i], 0xF800) << i;
    }
    EXPECT_EQ(TestHost::framesShown, 1u);
}

// The i * 7 pattern would show any pixel written; framesShown being 1 shows the mode 6 frame still
// counts as shown.
TEST_F(FrameTest, UndrawnFramesAndModeSixLeaveThePictureAlone) {
    for (u32 i = 0; i < kScreenWidth * kScreenHeight; ++i) {
        Machine.FrameBuffer[i] = static_cast<u16>(i * 7);
    }
    SetIo16(0x00, 0x0080);
    RunFrame(0); // forced blank, but not drawn
    SetIo16(0x00, 0x0006);
    RunFrame(1); // mode 6 draws nothing
    for (u32 i = 0; i < kScreenWidth * kScreenHeight; ++i) {
        ASSERT_EQ(Machine.FrameBuffer[i], static_cast<u16>(i * 7)) << i;
    }
    EXPECT_EQ(TestHost::framesShown, 1u);
}

// 0x7FFFFFFF stands for no timer scheduled; the countdown is allowed up to two frames of 280896
// cycles below it.
TEST_F(FrameTest, TimerScheduleIsDroppedWhenNoTimerRuns) {
    Machine.TimerInterval = Machine.TimerCountdown = 1000;
    RunFrame(0);
    EXPECT_EQ(Machine.TimerInterval, 0x7FFFFFFF);
    // The countdown only loses the cycles the frame ran after the reset.
    EXPECT_GT(Machine.TimerCountdown, 0x7FFFFFFF - 2 * 280896);
}

// BG2X halves give 0x0FFFFFFF, whose bit 27 is set, so the reference point is -1; BG3Y gives
// 0x07FF0000 with bit 27 clear and stays positive, and both accumulators are reset from 99 to 0.
TEST_F(FrameTest, AffineReferencePointsAreSignExtendedFromBit27) {
    SetIo16(0x28, 0xFFFF);
    SetIo16(0x2A, 0x0FFF); // BG2X = -1
    SetIo16(0x3C, 0x0000);
    SetIo16(0x3E, 0x07FF); // BG3Y = 0x07FF0000, positive
    Machine.Bg2AccumX = Machine.Bg3AccumY = 99;
    RunFrame(0);
    EXPECT_EQ(Machine.Bg2RefX, -1);
    EXPECT_EQ(Machine.Bg3RefY, 0x07FF0000);
    EXPECT_EQ(Machine.Bg2AccumX, 0);
    EXPECT_EQ(Machine.Bg3AccumY, 0);
}

TEST_F(FrameTest, EveryFrameHandsOneFrameOfSoundToTheDevice) {
    RunFrame(0);
    RunFrame(1);
    // Two frames, drawn or not, each add 2 × 735 values to the sound the test host collected.
    EXPECT_EQ(TestHost::sound.size(), 2u * 2u * 735u);
}

// Scan codes with their down flag, queued in order, and the KEYINPUT value expected after one
// frame.
struct KeyScript {
    const char* name;
    std::vector<std::pair<u8, bool>> events;
    u16 keys;
};

class KeyboardPoll : public FrameTest, public ::testing::WithParamInterface<KeyScript> {};

TEST_P(KeyboardPoll, FoldsTheFramesEventsIntoKeyinput) {
    const KeyScript& c = GetParam();
    for (auto [scan, down] : c.events) {
        QueueKeyEvent(scan, down);
    }
    RunFrame(0);
    EXPECT_EQ(Keys(), c.keys) << c.name;
}

// n presses and releases of 0x25 alternate, starting with a press, then one press of 0x24 makes n
// + 1 events; with n = 31 the last 0x25 event is a press, so both keys end down and KEYINPUT is
// 0x03FC.
std::vector<std::pair<u8, bool>> ManyEvents(int n) {
    std::vector<std::pair<u8, bool>> events;
    for (int i = 0; i < n; ++i) {
        events.push_back({0x25, i % 2 == 0});
    }
    events.push_back({0x24, true});
    return events;
}

// W and S clear bits 6 and 7 (0x033F), L and R clear bits 8 and 9 (0x00FF), and a press followed
// by its release in one frame leaves nothing pressed; 33 queued events drop the whole frame's
// events.
INSTANTIATE_TEST_SUITE_P(
    Events, KeyboardPoll,
    ::testing::Values(KeyScript{"A down", {{0x25, true}}, 0x03FE},
                      KeyScript{"W and S together", {{0x11, true}, {0x1F, true}}, 0x033F},
                      KeyScript{"pressed and released in one frame", {{0x30, true}, {0x30, false}}, 0x03FF},
                      KeyScript{"L and R", {{0x16, true}, {0x17, true}}, 0x00FF},
                      KeyScript{"unmapped keys do nothing", {{0x10, true}, {0x39, true}}, 0x03FF},
                      KeyScript{"32 events are applied", ManyEvents(31), 0x03FC},
                      KeyScript{"33 events overflow and none applies", ManyEvents(32), 0x03FF}),
    NameOfCase());

TEST_F(FrameTest, KeysChangeOnlyAtTheEndOfTheFrame) {
    // A queued event changes nothing until RunFrame folds it in; 0x1E clears bit 5, giving 0x03DF.
    QueueKeyEvent(0x1E, true);
    EXPECT_EQ(Keys(), 0x03FF);
    RunFrame(0);
    EXPECT_EQ(Keys(), 0x03DF);
    RunFrame(0);
    EXPECT_EQ(Keys(), 0x03DF) << "a held key stays pressed";
    QueueKeyEvent(0x1E, false);
    RunFrame(0);
    EXPECT_EQ(Keys(), 0x03FF);
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST_F(FrameTest, F12LogsEveryEventAndDumpsOnPress) {
    // 0x1F3 frames leave the counter at 0x1F3, so the F12 events land in the frame the log calls
    // 000001F4.
    for (u32 i = 0; i < 0x1F3; ++i) {
        RunFrame(0);
    }
    // The marker byte shows VRAM.BIN holds the memory as it was when F12 went down.
    Machine.Vram[5] = 0x77;
    QueueKeyEvent(0x58, true);
    QueueKeyEvent(0x58, false);
    RunFrame(0); // frame 0x1F4
    // The press and the release each log one frame line, but only the press writes the dumps.
    EXPECT_EQ(ReadFile(DataFilePath("PALIMARLOG.TXT")), LogFileBytes("\n Fr:000001F4\n Fr:000001F4"));
    std::string vram = ReadFile(DataFilePath("VRAM.BIN"));
    ASSERT_EQ(vram.size(), 98304u);
    EXPECT_EQ(vram[5], 0x77);
    EXPECT_EQ(ReadFile(DataFilePath("OAM.BIN")).size(), 1024u);
    EXPECT_EQ(ReadFile(DataFilePath("EXWRAM.BIN")).size(), 262144u);
    EXPECT_EQ(Keys(), 0x03FF) << "F12 is not a GBA key";
}

} // namespace

namespace {

// The program started through the test BIOS keeps three interrupt counts in the first three IWRAM
// words; the first and third must rise once per frame and the second once per line, 228 per frame.
TEST(FrameProgram, RaisesEachVideoInterruptAsOftenAsTheFrameHasLines) {
    MachineConfig config;
    config.useBios = true;
    config.biosPath = TestBios("test_bios");
    ASSERT_EQ(StartMachine(TestProgram("core_video_irq_counts"), config), 0u);
    RunFrames(10);
    u32 counts[3];
    std::memcpy(counts, Machine.Iwram, sizeof(counts));
    // The first frame starts before the program has enabled anything.
    EXPECT_GE(counts[0], 9u);
    EXPECT_LE(counts[0], 10u);
    EXPECT_GE(counts[1], 9u * 228u);
    EXPECT_LE(counts[1], 10u * 228u);
    EXPECT_GE(counts[2], 9u);
    // After the warm-up frames the counts must grow exactly: five more frames add 5, 5 × 228 =
    // 1140 and 5.
    u32 before[3];
    std::memcpy(before, counts, sizeof(before));
    RunFrames(5);
    std::memcpy(counts, Machine.Iwram, sizeof(counts));
    EXPECT_EQ(counts[0] - before[0], 5u);
    EXPECT_EQ(counts[1] - before[1], 5u * 228u);
    EXPECT_EQ(counts[2] - before[2], 5u);
    StopMachine();
}

} // namespace
