// Idle-loop skipping: programs that wait by polling give the same frames, sound, registers and
// memory with skipping on and off, and the waits really are skipped.
#include "core/machine_state.h"
#include "cpu/cpu.h"
#include "cpu/idle_loop.h"
#include "cpu_harness.h"
#include "support/machine_fixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <vector>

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
        {"io_serial_alone", TestProgram("io_serial_alone"), true},   // transfers ending as device events
        {"irq_enable", TestProgram("cpu_irq_enable_pending"), true}, // requests taken once enabled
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

// A wait in the cartridge image whose read comes two instructions before its compare: a slice
// may end anywhere in a pass, and the word it reads changes between slices as a line counter
// does, ending the wait for a while (the value 9) and starting it again.
class IdleReplay : public CpuTest {
protected:
    static constexpr u32 kHead = 0x08001000;
    static constexpr u32 kWord = 0x02000000;

    struct After {
        CpuState cpu;
        i32 counter;
        i32 budget;
    };

    static void PlaceInImage(const void* code, std::size_t size) {
        std::memcpy(Machine.RomImage + (kHead & 0xFFFFFF), code, size);
    }

    // The state after each of a run of RunCpu(budget) calls, the word set before each.
    static std::vector<After> Run(bool thumb, i32 budget, bool skip) {
        static constexpr u16 kThumbWait[] = {
            0x8818, // LDRH r0, [r3]
            0x46C0, // MOV r8, r8
            0x46C0, // MOV r8, r8
            0x2805, // CMP r0, #5
            0xD9FA, // BLS to the head
            0x3401, // ADDS r4, #1
            0xE7F8, // B to the head
        };
        static constexpr u32 kArmWait[] = {
            0xE1D300B0, // LDRH r0, [r3]
            0xE1A02002, // MOV r2, r2
            0xE1A02002, // MOV r2, r2
            0xE3500005, // CMP r0, #5
            0x9AFFFFFA, // BLS to the head
            0xE2844001, // ADD r4, r4, #1
            0xEAFFFFF8, // B to the head
        };
        static constexpr u16 kWordBeforeCall[] = {0, 0, 0, 0, 3, 3, 3, 3, 3, 9, 9,
                                                  1, 1, 1, 1, 1, 5, 5, 5, 5, 2};
        thumb ? PlaceInImage(kThumbWait, sizeof(kThumbWait)) : PlaceInImage(kArmWait, sizeof(kArmWait));
        ResetIdleLoops();
        Machine.DisableIdleSkip = !skip;
        for (u32 r = 0; r < 15; ++r) {
            R(r) = 0;
        }
        R(3) = kWord;
        Machine.Cpu.Cpsr = kSystem; // flags clear
        Machine.CycleBudget = 0;
        thumb ? LoadThumb({}, kHead) : LoadArm({}, kHead);
        std::vector<After> trace;
        for (u32 call = 0; call < 3 * std::size(kWordBeforeCall); ++call) {
            SetWord(kWordBeforeCall[call / 3]);
            RunCpu(call == 0 ? 1000 : budget); // the first call proves the wait
            trace.push_back({Machine.Cpu, Machine.SliceCounter, Machine.CycleBudget});
        }
        return trace;
    }

    static void SetWord(u16 value) { std::memcpy(&Machine.Ewram[kWord & 0x3FFFF], &value, sizeof(value)); }
};

// Every budget ends slices on other instructions of the pass; skipped or run, the processor,
// slice counter and budget must agree after every call.
TEST_F(IdleReplay, EveryCallEndsWhereThePassesRunOneByOneEnd) {
    for (bool thumb : {true, false}) {
        for (i32 budget : {1, 2, 3, 5, 7, 11, 17, 19, 23, 29, 31, 37, 41, 64, 97, 160, 301, 1000, 4099}) {
            const std::vector<After> run = Run(thumb, budget, false);
            const u64 before = IdleLoopPassesSkipped();
            const std::vector<After> skipped = Run(thumb, budget, true);
            if (budget >= 300) {
                EXPECT_GT(IdleLoopPassesSkipped(), before) << "budget " << budget;
            }
            for (std::size_t i = 0; i < run.size(); ++i) {
                SCOPED_TRACE(testing::Message()
                             << (thumb ? "THUMB" : "ARM") << " budget " << budget << " call " << i);
                EXPECT_EQ(std::memcmp(&run[i].cpu, &skipped[i].cpu, sizeof(CpuState)), 0);
                EXPECT_EQ(run[i].counter, skipped[i].counter);
                EXPECT_EQ(run[i].budget, skipped[i].budget);
            }
        }
    }
}

} // namespace
