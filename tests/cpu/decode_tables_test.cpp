// Decode tables: condition gates, the odd slots, the extension table's dashes and sharing.
#include "cpu_harness.h"

#include "core/log.h"
#include "cpu/decode_tables.h"

#include <fstream>
#include <sstream>

using namespace arm;

namespace {

// condition is the 4-bit field put into bits 31 to 28. passes is whether the MOV should run.
struct ConditionCase {
    u32 condition;
    u32 flags;
    bool passes;
};

class ConditionGates : public CpuTest, public ::testing::WithParamInterface<ConditionCase> {};

TEST_P(ConditionGates, PassOrChargeOneCycle) {
    const ConditionCase& c = GetParam();
    R(0) = 0;
    SetFlags(c.flags);
    // Masking with 0x0FFFFFFF removes Dp's always-condition so that c.condition can replace it.
    LoadArm({(c.condition << 28) | (Dp(MOV, false, 0, 0, Imm(1)) & 0x0FFFFFFF)});
    i32 cycles = Run();
    EXPECT_EQ(R(0), c.passes ? 1u : 0u);
    // A failed condition still costs 1 cycle, against 3 when the MOV runs.
    EXPECT_EQ(cycles, c.passes ? 3 : 1);
}

// 8 needs C set and Z clear, 9 needs C clear or Z set, 10 needs N equal to V, 11 needs them
// different, 12 needs Z clear and N equal to V, 13 needs Z set or N different from V, and 14
// always passes.
INSTANTIATE_TEST_SUITE_P(
    AllConditions, ConditionGates,
    ::testing::Values(ConditionCase{0, kZ, true}, ConditionCase{0, 0, false}, ConditionCase{1, 0, true},
                      ConditionCase{1, kZ, false}, ConditionCase{2, kC, true}, ConditionCase{3, kC, false},
                      ConditionCase{4, kN, true}, ConditionCase{5, kN, false}, ConditionCase{6, kV, true},
                      ConditionCase{7, kV, false}, ConditionCase{8, kC, true},
                      ConditionCase{8, kC | kZ, false}, ConditionCase{9, kZ | kC, true},
                      ConditionCase{9, kC, false}, ConditionCase{10, kN | kV, true},
                      ConditionCase{10, kN, false}, ConditionCase{11, kV, true}, ConditionCase{11, 0, false},
                      ConditionCase{12, 0, true}, ConditionCase{12, kZ, false}, ConditionCase{12, kN, false},
                      ConditionCase{13, kN, true}, ConditionCase{13, kZ | kN | kV, true},
                      ConditionCase{13, kN | kV, false}, ConditionCase{14, kZ | kN, true}));

TEST_F(CpuTest, NeverConditionCostsNothingAndExecutionGoesOn) {
    R(0) = 0;
    LoadArm({0xF3A00001, Dp(MOV, false, 0, 0, Imm(2))}); // MOVNV r0, #1
    // Condition 15 skips the instruction and charges 0 cycles. The next Run then executes the
    // following MOV.
    EXPECT_EQ(Run(), 0);
    EXPECT_EQ(R(0), 0u);
    Run();
    EXPECT_EQ(R(0), 2u);
}

TEST_F(CpuTest, CmpImmediateWithoutSOnlyLogs) {
    SetFlags(kC);
    R(0) = 0;
    LoadArm({0xE3400000});
    EXPECT_EQ(Run(), 0);
    EXPECT_EQ(Flags(), kC);
    // The skipped encoding writes a line naming it to the log file, which this reads back.
    std::ifstream log(DataFilePath("PALIMARLOG.TXT"));
    std::stringstream text;
    text << log.rdbuf();
    EXPECT_NE(text.str().find("\nCMP I1S0\n"), std::string::npos);
}

TEST_F(CpuTest, CoprocessorSpaceCostsFourCycles) {
    u32 before = Machine.Cpu.Cpsr;
    LoadArm({0xEE000000});
    // The coprocessor word changes no CPSR bit, costs 4 cycles and moves r15 on by one word.
    EXPECT_EQ(Run(), 4);
    EXPECT_EQ(Machine.Cpu.Cpsr, before);
    EXPECT_EQ(R(15), kCode + 4);
}

TEST_F(CpuTest, ExtensionEncodingsLeaveDataProcessing) {
    // AND r1, r2, r0 with bits 7-4 = 1011 is a halfword store, never an AND.
    R(0) = 0;
    R(1) = 0x1234;
    R(2) = 0x03000800;
    LoadArm({0xE00210B0});
    Run();
    // r1 is unchanged, so no AND was performed.
    EXPECT_EQ(R(1), 0x1234u);
    // Row 0x04, column 2: no signed store exists; a dash costs nothing.
    LoadArm({0xE04000D0});
    EXPECT_EQ(Run(), 0);
}

TEST_F(CpuTest, TablesAreCompleteAndShareWhereSpecified) {
    // Every one of the 256 ARM and 512 Thumb slots must hold a handler.
    for (u32 i = 0; i < 256; ++i) {
        EXPECT_NE(ArmTable[i], nullptr) << i;
    }
    for (u32 i = 0; i < 512; ++i) {
        EXPECT_NE(ThumbTable[i], nullptr) << i;
    }
    // Post-indexed transfers always write back, so W selects the same handler.
    EXPECT_EQ(ArmTable[0x42], ArmTable[0x40]);
    EXPECT_EQ(ArmTable[0x6B], ArmTable[0x69]);
    EXPECT_NE(ArmTable[0x52], ArmTable[0x50]);
    EXPECT_EQ(ArmExtensionTable[0x03][1], ArmExtensionTable[0x01][1]);
    EXPECT_EQ(ArmExtensionTable[0x0F][3], ArmExtensionTable[0x0D][3]);
    // Dashes in the extension table are DoNothing. ArmConditionTable[15], the never condition,
    // uses the same handler.
    ArmHandler dash = DoNothing;
    EXPECT_EQ(ArmExtensionTable[0x04][0], dash);
    EXPECT_EQ(ArmExtensionTable[0x10][2], dash);
    EXPECT_NE(ArmExtensionTable[0x11][2], dash);
    EXPECT_EQ(ArmConditionTable[15], dash);
}

} // namespace
