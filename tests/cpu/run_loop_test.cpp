// The run loop: overrun carried between calls, zero-cost instructions, halted slices, the
// stale prefetch copy, and the loop agreeing with single steps wherever a slice ends.
#include "cpu_harness.h"

#include "cpu/cpu.h"

#include <cstring>
#include <vector>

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

// Code windows are kept from one run to the next. A program put into a new cartridge buffer
// (the same size, so the same read handlers) must be read from that buffer, not the old one.
TEST_F(RunLoop, CodeComesFromTheCurrentCartridgeImage) {
    const u32 capacity = Machine.RomUnits * kRomUnitSize;
    u8* const oldImage = Machine.RomImage;
    const auto place = [](u8* image, u32 immediate) {
        const u32 words[] = {Dp(MOV, false, 1, 0, Imm(immediate)), 0xEAFFFFFE}; // MOV r1, #n; B .
        std::memcpy(image, words, sizeof(words));
    };
    const auto runFromCartridge = [] {
        R(1) = 0;
        Machine.Cpu.Regs[15] = 0x08000000;
        Machine.Cpu.Cpsr &= ~0x20u;
        Machine.Cpu.Executor = StepArm;
        RefillArmPipeline();
        RunCpu(400);
        return R(1);
    };
    place(oldImage, 1);
    EXPECT_EQ(runFromCartridge(), 1u);

    std::vector<u8> newImage(oldImage, oldImage + capacity);
    place(newImage.data(), 2);
    Machine.RomImage = newImage.data();
    Machine.RomView = Machine.RomImage;
    const u32 fromNewImage = runFromCartridge();
    Machine.RomImage = oldImage;
    Machine.RomView = Machine.RomImage;
    EXPECT_EQ(fromNewImage, 2u);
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

// B from address at to target.
constexpr u32 ArmBranchTo(u32 at, u32 target) {
    return 0xEA000000 | (((target - (at + 8)) >> 2) & 0xFFFFFF);
}

enum class LoopProgram {
    // A post-indexed load with r15 as base writes r15 without a refill: the two fetched
    // instructions still run, then the fetches go on from the written address.
    kPcWrittenWithoutRefill,
    // BX to the very address r15 already holds, switching to THUMB, and back to ARM.
    kStateSwitchToTheSameAddress,
    kThumbLoop,
    // High-register ADD, CMP and MOV into r0-r7 and the first half of BL, which leave r15 alone.
    kThumbHighRegisters,
    // ARM instructions whose condition fails, one of them after every flag change.
    kArmFailedConditions,
    // ARM data processing with and without flags, shifted and rotated operands, r15 as an
    // operand, a multiply from a data-processing slot, and a MOV to r15 that closes the loop.
    kArmDataProcessing,
};

class LoopAgreesWithSteps : public RunLoop, public ::testing::WithParamInterface<LoopProgram> {
protected:
    static void Load(LoopProgram program) {
        switch (program) {
        case LoopProgram::kPcWrittenWithoutRefill:
            LoadArm({0xE49F1010, // LDR r1, [pc], #16
                     Dp(ADD, false, 2, 2, Imm(1)), Dp(ADD, false, 3, 3, Imm(1)), Dp(ADD, false, 4, 4, Imm(1)),
                     Dp(ADD, false, 5, 5, Imm(1)), Dp(ADD, false, 6, 6, Imm(1)), Dp(ADD, false, 7, 7, Imm(1)),
                     Dp(ADD, false, 8, 8, Imm(1)), Dp(ADD, false, 9, 9, Imm(1)),
                     ArmBranchTo(kCode + 36, kCode)});
            break;
        case LoopProgram::kStateSwitchToTheSameAddress:
            Place(kCode + 8, {0x32013101, 0x46C04778}); // ADDS r1, #1; ADDS r2, #1; BX PC; (NOP)
            Place(kCode + 16, {Dp(ADD, false, 3, 3, Imm(1)), ArmBranchTo(kCode + 20, kCode)});
            LoadArm({Dp(ADD, false, 0, 15, Imm(1)), 0xE12FFF10}); // r0 = A+9; BX r0
            break;
        case LoopProgram::kThumbLoop:
            LoadThumb({0x3101, 0x00CA, 0xE7FC}); // ADDS r1, #1; LSLS r2, r1, #3; B to the start
            break;
        case LoopProgram::kThumbHighRegisters:
            // ADDS r1, #1; MOV r8, r1; ADD r2, r8; CMP r3, r8; MOV r3, r8; BL to the next
            // instruction; B to the start
            LoadThumb({0x3101, 0x4688, 0x4442, 0x4543, 0x4643, 0xF000, 0xF800, 0xE7F7});
            break;
        case LoopProgram::kArmFailedConditions: {
            constexpr u32 kCondition = 0x0FFFFFFF;
            const u32 addNe = 0x10000000 | (Dp(ADD, false, 2, 2, Imm(1)) & kCondition);
            const u32 addEq = Dp(ADD, false, 3, 3, Imm(1)) & kCondition;
            // CMP r1, #2; ADDNE r2, #1; ADDEQ r3, #1; ADD r1, #1; B to the start
            LoadArm({Dp(CMP, true, 0, 1, Imm(2)), addNe, addEq, Dp(ADD, false, 1, 1, Imm(1)),
                     ArmBranchTo(kCode + 16, kCode)});
            break;
        }
        case LoopProgram::kArmDataProcessing:
            LoadArm({Dp(SUB, false, 5, 15, Imm(8)),                // r5 = the loop's start
                     Dp(ADD, true, 1, 1, Imm(1)),                  // ADDS r1, r1, #1
                     Dp(ADD, false, 2, 2, ShiftImm(1, LSL, 2)),    // ADD r2, r2, r1, LSL #2
                     Dp(EOR, true, 3, 3, ShiftReg(2, ROR, 1)),     // EORS r3, r3, r2, ROR r1
                     0xE0040291,                                   // MUL r4, r1, r2
                     Dp(ADD, false, 6, 6, ShiftReg(15, LSR, 1)),   // ADD r6, r6, r15, LSR r1
                     Dp(SUB, true, 7, 3, ShiftImm(4, ASR, 3)),     // SUBS r7, r3, r4, ASR #3
                     Dp(MOV, false, 15, 0, ShiftImm(5, LSL, 0))}); // MOV pc, r5
            break;
        }
    }

    // The processor state and slice counter after budget cycles, run by RunCpu or by calling
    // the executor one instruction at a time.
    static std::pair<CpuState, i32> RunFor(i32 budget, bool stepwise) {
        for (u32 r = 0; r < 15; ++r) {
            R(r) = 0;
        }
        Load(GetParam());
        Machine.CycleBudget = 0;
        if (stepwise) {
            Machine.SliceCounter = budget;
            while (Machine.SliceCounter > 0) {
                Machine.Cpu.Executor();
            }
        } else {
            RunCpu(budget);
        }
        return {Machine.Cpu, Machine.SliceCounter};
    }
};

// Every budget ends the slice on another instruction and prefetch entry.
TEST_P(LoopAgreesWithSteps, AtEverySliceEnd) {
    for (i32 budget = 1; budget <= 80; ++budget) {
        const auto [loop, loopCounter] = RunFor(budget, false);
        const auto [steps, stepsCounter] = RunFor(budget, true);
        EXPECT_EQ(std::memcmp(&loop, &steps, sizeof(CpuState)), 0) << "budget " << budget;
        EXPECT_EQ(loopCounter, stepsCounter) << "budget " << budget;
    }
}

std::string ProgramName(const ::testing::TestParamInfo<LoopProgram>& info) {
    constexpr const char* kNames[] = {
        "PcWrittenWithoutRefill", "StateSwitchToTheSameAddress", "ThumbLoop",
        "ThumbHighRegisters",     "ArmFailedConditions",         "ArmDataProcessing"};
    return kNames[static_cast<u32>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(Programs, LoopAgreesWithSteps,
                         ::testing::Values(LoopProgram::kPcWrittenWithoutRefill,
                                           LoopProgram::kStateSwitchToTheSameAddress, LoopProgram::kThumbLoop,
                                           LoopProgram::kThumbHighRegisters,
                                           LoopProgram::kArmFailedConditions,
                                           LoopProgram::kArmDataProcessing),
                         ProgramName);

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
