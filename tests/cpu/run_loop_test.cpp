// The run loop: overrun carried between calls, zero-cost instructions, halted slices, and the
// stale prefetch copy.
#include "cpu_harness.h"

#include "cpu/cpu.h"

using namespace arm;

namespace {

class RunLoop : public CpuTest {
protected:
    void SetUp() override {
        CpuTest::SetUp();
        Machine.CycleBudget = 0;
        Machine.FrameCycles = 0;
        Machine.TimerCountdown = Machine.TimerInterval = 0x7FFFFFFF;
    }
};

TEST_F(RunLoop, OverrunCarriesIntoNextCall) {
    // 239 adds of 4 cycles leave 3; a branch of 12 (N32 + S32 + N32) overruns by 9.
    Machine.AccessCycles[S32][3] = 4;
    Machine.AccessCycles[N32][3] = 4;
    const u32 add = Dp(ADD, false, 0, 0, Imm(1));
    for (u32 i = 0; i < 400; ++i) {
        Place(kCode + 4 * i, {add});
    }
    Place(kCode + 4 * 239, {0xEAFFFFFF}); // B to the next instruction
    R(0) = 0;
    LoadArm({add});
    RunCpu(959);
    EXPECT_EQ(R(0), 239u);
    EXPECT_EQ(Machine.CycleBudget, -9);
    EXPECT_EQ(Machine.FrameCycles, 968u);
    RunCpu(273);
    EXPECT_EQ(R(0), 239u + 66);
    EXPECT_EQ(Machine.CycleBudget, 0);
    EXPECT_EQ(Machine.FrameCycles, 968u + 264);
}

TEST_F(RunLoop, ZeroCostInstructionsDoNotEndTheSlice) {
    R(0) = 0;
    LoadArm({0xF3A00001, 0xF3A00001, Dp(ADD, false, 0, 0, Imm(1)), 0xEAFFFFFB});
    RunCpu(3); // the add alone uses the grant
    EXPECT_EQ(R(0), 1u);
    EXPECT_EQ(Machine.CycleBudget, 0);
}

// A region whose handler does more than read a buffer: every word is MOV r1, #42.
u32 ReadMovR1(u32) {
    return 0xE3A0102A;
}

TEST_F(RunLoop, FetchesInANewRegionGoThroughItsCurrentHandler) {
    // Fetches from IWRAM may bypass its plain handler; crossing into EWRAM in the same slice
    // must still use whatever handler EWRAM has now.
    Machine.Read32Table[2] = ReadMovR1;
    R(1) = 0;
    LoadArm({0xEA000000 | (((0x02000000 - (kCode + 8)) >> 2) & 0xFFFFFF)}); // B 0x02000000
    RunCpu(200);
    EXPECT_EQ(R(1), 42u);
    EXPECT_EQ(RegionOf(R(15)), 2u);
}

TEST_F(RunLoop, HaltedCpuLetsWholeSlicesPass) {
    R(0) = 0;
    LoadArm({Dp(ADD, false, 0, 0, Imm(1)), 0xEAFFFFFD});
    Machine.RunFlags = 1;
    RunCpu(959);
    EXPECT_EQ(R(0), 0u);
    EXPECT_EQ(Machine.CycleBudget, 0);
    EXPECT_EQ(Machine.FrameCycles, 959u);
    EXPECT_EQ(R(15), kCode);
}

TEST_F(RunLoop, NoRunWhileBudgetIsOverdrawn) {
    Machine.CycleBudget = -300;
    R(0) = 0;
    LoadArm({Dp(ADD, false, 0, 0, Imm(1)), 0xEAFFFFFD});
    RunCpu(273);
    EXPECT_EQ(R(0), 0u);
    EXPECT_EQ(Machine.CycleBudget, -27);
}

TEST_F(CpuTest, StoreOverPrefetchedInstructionRunsStaleCopy) {
    const u32 overwrite = Dp(MOV, false, 5, 0, Imm(9));
    R(1) = overwrite;
    R(2) = kCode + 8;
    R(5) = 0;
    // SWP writes the instruction two ahead; both fetched instructions still run as they were.
    LoadArm({0xE1020091, Dp(MOV, false, 4, 0, Imm(1)), Dp(MOV, false, 5, 0, Imm(2))});
    Run(3);
    EXPECT_EQ(R(4), 1u);
    EXPECT_EQ(R(5), 2u);
    EXPECT_EQ(R(0), Dp(MOV, false, 5, 0, Imm(2)));
}

} // namespace
