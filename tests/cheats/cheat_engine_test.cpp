// The engine inside a running machine: ROM patches come and go with their cheat without
// touching the image, save states neither hold nor replace the list, and loops proven idle
// are proven again when cheats change what they read.
#include "cheats/cheat_engine.h"
#include "core/machine_state.h"
#include "cpu/idle_loop.h"
#include "host_common/save_state.h"
#include "support/machine_fixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

u32 IwramWord(u32 offset) {
    u32 value = 0;
    std::memcpy(&value, Machine.Iwram + offset, 4);
    return value;
}

class CheatEngine : public ::testing::Test {
protected:
    void TearDown() override {
        ClearCheats();
        StopMachine();
    }
};

TEST_F(CheatEngine, RomPatchesComeAndGoWithTheirCheatAndTheImageStaysAsLoaded) {
    ASSERT_EQ(StartMachine(TestProgram("cheat_rom_patch")), 0u);
    const std::vector<u8> image(Machine.RomImage, Machine.RomImage + Machine.RomFileSize);
    CheatList list = {{"Patch", "60000208 00002002+60000200 0000BEEF", true, CheatFormat::kGameShark}};
    const auto sees = [](u32 routine, u32 constant) {
        EXPECT_EQ(IwramWord(0x100), routine);
        EXPECT_EQ(IwramWord(0x104), constant);
        EXPECT_EQ(IwramWord(0x108), constant);
    };

    RunFrames(2);
    sees(1, 0x1111);
    SetCheats(list);
    RunFrames(1);
    sees(2, 0xBEEF);
    // A state saved with the patch on is a state of the same game once it is off.
    const std::vector<u8> state = EncodeState();
    list[0].enabled = false;
    SetCheats(list);
    RunFrames(1);
    sees(1, 0x1111);
    EXPECT_EQ(std::vector<u8>(Machine.RomImage, Machine.RomImage + Machine.RomFileSize), image);
    EXPECT_EQ(DecodeState(state.data(), state.size()), StateResult::kLoaded);
    EXPECT_EQ(CurrentCheats(), list) << "a state leaves the list as it is";
    RunFrames(1);
    sees(1, 0x1111);

    list[0].enabled = true;
    SetCheats(list);
    RunFrames(1);
    sees(2, 0xBEEF);
    EXPECT_EQ(DecodeState(state.data(), state.size()), StateResult::kLoaded);
    RunFrames(1);
    sees(2, 0xBEEF);
}

// The same cheats switched on and off at the same frames, with idle loops skipped and run:
// everything the program logged must agree, and the waits must really have been skipped.
TEST_F(CheatEngine, IdleLoopsStayExactWhileCheatsChangeWhatTheyWaitOn) {
    const CheatList counting = {{"flag", "84300100 00000001", true, CheatFormat::kActionReplay3},
                                {"count", "E3000104 0001", true, CheatFormat::kCodeBreaker}};
    CheatList patched = counting;
    patched.push_back({"limit", "60000200 00000040", true, CheatFormat::kGameShark});
    struct Step {
        u32 frames;
        const CheatList* list;
    };
    const Step steps[] = {{8, &counting}, {6, &patched}, {5, nullptr}, {7, &patched}, {9, &counting}};
    std::vector<u8> memories[2];
    u32 registers[2][16];
    u64 skipped[2];
    for (int skip = 0; skip < 2; ++skip) {
        ASSERT_EQ(StartMachine(TestProgram("cheat_idle_wait")), 0u);
        Machine.DisableIdleSkip = skip == 0;
        const u64 before = IdleLoopPassesSkipped();
        for (const Step& step : steps) {
            step.list ? (void)SetCheats(*step.list) : ClearCheats();
            RunFrames(step.frames);
        }
        skipped[skip] = IdleLoopPassesSkipped() - before;
        memories[skip].assign(Machine.Ewram, Machine.Ewram + 1024);
        memories[skip].insert(memories[skip].end(), Machine.Iwram, Machine.Iwram + 0x200);
        std::memcpy(registers[skip], Machine.Cpu.Regs, sizeof(registers[skip]));
        ClearCheats();
        StopMachine();
    }
    EXPECT_EQ(skipped[0], 0u);
    EXPECT_GT(skipped[1], 1000u);
    EXPECT_EQ(memories[0], memories[1]);
    EXPECT_EQ(std::memcmp(registers[0], registers[1], sizeof(registers[0])), 0);
}

} // namespace
