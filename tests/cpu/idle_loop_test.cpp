// Idle-loop skipping: programs that wait by polling give the same frames, sound, registers and
// memory with skipping on and off, and the waits really are skipped.
#include "core/machine_state.h"
#include "cpu/idle_loop.h"
#include "support/machine_fixture.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

struct Waiter {
    const char* name;
    std::string image;
    bool bios;
};

// Runs the image with and without skipping; everything printed and the sound must agree.
void ExpectSameRun(const Waiter& w) {
    std::string outputs[2];
    std::string sounds[2];
    for (int skip = 0; skip < 2; ++skip) {
        // Each run in a folder of its own: the first run's save files must not change the second.
        const std::string dir = MakeTempDir();
        const std::string image = dir + "/" + w.name + ".gba";
        std::filesystem::copy_file(w.image, image);
        const std::string wav = dir + "/sound" + std::to_string(skip) + ".wav";
        std::vector<std::string> args = {"--frames", "150",        "--regs", "--peek",     "02000000:128",
                                         "--peek",   "03000000:4", "--peek", "04000100:2", "--wav",
                                         wav,        "--data-dir", dir};
        if (w.bios) {
            args.insert(args.end(), {"--bios", TestBios("test_bios")});
        }
        if (!skip) {
            args.push_back("--no-idle-skip");
        }
        args.push_back(image);
        HeadlessResult r = RunHeadless(args);
        ASSERT_EQ(r.exitCode, 0) << w.name;
        outputs[skip] = r.output;
        sounds[skip] = ReadWholeFile(wav);
    }
    EXPECT_EQ(outputs[0], outputs[1]) << w.name;
    EXPECT_GT(sounds[0].size(), 44u) << w.name;
    EXPECT_TRUE(sounds[0] == sounds[1]) << w.name << ": the sound differs";
}

TEST(IdleLoops, SkippingChangesNothingThatAProgramOrPlayerSees) {
    const Waiter waiters[] = {
        {"cpu_idle_waits", TestProgram("cpu_idle_waits"), true}, // VCOUNT, DISPSTAT, IF, RAM flag, timer
        {"demo", PALIMAR_DEMO_IMAGE, false},                     // compiled THUMB VCOUNT waits
        {"io_timer_poll", TestProgram("io_timer_poll"), true},   // a timer poll, then a one-branch loop
        {"bios_intrwait", TestProgram("bios_intrwait"), true},   // halts inside the BIOS
        {"sound_fifo_ramp", TestProgram("sound_fifo_ramp"), true},
        {"core_video_irq_counts", TestProgram("core_video_irq_counts"), true},
    };
    for (const Waiter& w : waiters) {
        ExpectSameRun(w);
    }
}

class IdleWaits : public ::testing::Test {
protected:
    void TearDown() override { StopMachine(); }
    u64 SkippedOver(u32 frames, bool skip) {
        MachineConfig config;
        config.useBios = true;
        config.biosPath = TestBios("test_bios");
        EXPECT_EQ(StartMachine(TestProgram("cpu_idle_waits"), config), 0u);
        Machine.DisableIdleSkip = !skip;
        const u64 before = IdleLoopPassesSkipped();
        RunFrames(frames);
        return IdleLoopPassesSkipped() - before;
    }
};

TEST_F(IdleWaits, PollingLoopsAreSkippedUnlessSwitchedOff) {
    EXPECT_GT(SkippedOver(10, true), 10000u);
    StopMachine();
    EXPECT_EQ(SkippedOver(10, false), 0u);
}

} // namespace
