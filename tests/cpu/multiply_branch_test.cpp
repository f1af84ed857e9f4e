// Multiplies with their flags and multiplier cycles, swaps, B, BL and BX.
#include "cpu_harness.h"

#include "bus/bus.h"
#include "cpu/cpu.h"

namespace {

// cond 0000 row RdHi/Rd RdLo/Rn Rs 1001 Rm
constexpr u32 Mul(u32 row, u32 hi, u32 lo, u32 rs, u32 rm) {
    return arm::kAl | (row << 20) | (hi << 16) | (lo << 12) | (rs << 8) | 0x90 | rm;
}

struct MulCase {
    const char* name;
    u32 word;
    u32 rm, rs, lo, hi; // inputs in r1, r2, r3, r4
    u32 loOut, hiOut;   // r3, r4 afterwards (MUL/MLA write r4)
    u32 flagsOut;
    i32 cycles; // S32 of IWRAM is 3
};

class Multiply : public CpuTest, public ::testing::WithParamInterface<MulCase> {};

TEST_P(Multiply, ResultFlagsAndCycles) {
    const MulCase& c = GetParam();
    R(1) = c.rm;
    R(2) = c.rs;
    R(3) = c.lo;
    R(4) = c.hi;
    SetFlags(kC | kV);
    LoadArm({c.word});
    EXPECT_EQ(Run(), c.cycles);
    EXPECT_EQ(R(3), c.loOut);
    EXPECT_EQ(R(4), c.hiOut);
    EXPECT_EQ(Flags(), c.flagsOut);
}

INSTANTIATE_TEST_SUITE_P(
    Forms, Multiply,
    ::testing::Values(
        MulCase{"mul_sign_byte", Mul(0x00, 4, 0, 2, 1), 3, 0xFFFFFF80, 0, 0, 0, 0xFFFFFE80, kC | kV, 3 + 1},
        MulCase{"mul_three_bytes", Mul(0x00, 4, 0, 2, 1), 2, 0x00012345, 0, 0, 0, 0x2468A, kC | kV, 3 + 3},
        MulCase{"mul_four", Mul(0x00, 4, 0, 2, 1), 1, 0x12345678, 0, 0, 0, 0x12345678, kC | kV, 3 + 4},
        MulCase{"muls_zero", Mul(0x01, 4, 0, 2, 1), 0, 5, 0, 9, 0, 0, kZ | kC | kV, 3 + 1},
        MulCase{"mla", Mul(0x02, 4, 3, 2, 1), 3, 4, 5, 0, 5, 17, kC | kV, 3 + 1 + 1},
        MulCase{"mlas_negative", Mul(0x03, 4, 3, 2, 1), 1, 1, 0xFFFFFFFE, 0, 0xFFFFFFFE, 0xFFFFFFFF,
                kN | kC | kV, 3 + 1},
        MulCase{"umull_unsigned_cycles", Mul(0x08, 4, 3, 2, 1), 2, 0xFFFFFF80, 0, 0, 0xFFFFFF00, 1, kC | kV,
                3 + 1 + 4},
        MulCase{"smull_signed_cycles", Mul(0x0C, 4, 3, 2, 1), 2, 0xFFFFFF80, 0, 0, 0xFFFFFF00, 0xFFFFFFFF,
                kC | kV, 3 + 1 + 1},
        MulCase{"umlal_carry_into_high", Mul(0x0A, 4, 3, 2, 1), 0x10, 0x10, 0xFFFFFF00, 1, 0, 2, kC | kV,
                3 + 2 + 1},
        MulCase{"smlals_negative", Mul(0x0F, 4, 3, 2, 1), 0xFFFFFFFF, 1, 0, 0, 0xFFFFFFFF, 0xFFFFFFFF,
                kN | kC | kV, 3 + 2 + 1},
        MulCase{"umulls_zero", Mul(0x09, 4, 3, 2, 1), 0, 0x12345678, 7, 7, 0, 0, kZ | kC | kV, 3 + 1 + 4},
        MulCase{"smulls_positive", Mul(0x0D, 4, 3, 2, 1), 0x40000000, 4, 0, 0, 0, 1, kC | kV, 3 + 1 + 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CpuTest, LongMultiplyIntoOneRegisterKeepsHighWord) {
    R(1) = 0x80000000;
    R(2) = 2; // product 0x1_00000000
    SetFlags(0);
    LoadArm({Mul(0x09, 0, 0, 2, 1)}); // UMULLS r0, r0, r1, r2
    Run();
    EXPECT_EQ(R(0), 1u);
    EXPECT_EQ(Flags(), 0u); // N from the high word, Z from the whole product
}

TEST_F(CpuTest, SwapWordRotatesAndSwapByte) {
    BusWrite32(0x03000000, 0x11223344);
    R(1) = 0xAABBCCDD;
    R(2) = 0x03000001;
    LoadArm({0xE1020091}); // SWP r0, r1, [r2]
    // 1 + N32 of the code + S16 and N16 of the data region, all IWRAM here.
    EXPECT_EQ(Run(), 1 + 2 + 7 + 5);
    EXPECT_EQ(R(0), 0x44112233u);
    EXPECT_EQ(BusRead32(0x03000000), 0xAABBCCDDu);

    R(2) = 0x02000002;
    BusWrite32(0x02000000, 0x11223344);
    LoadArm({0xE1420091}); // SWPB r0, r1, [r2]
    EXPECT_EQ(Run(), 1 + 2 + 14 + 13);
    EXPECT_EQ(R(0), 0x22u);
    EXPECT_EQ(BusRead32(0x02000000), 0x11DD3344u);
}

TEST_F(CpuTest, BranchAndLink) {
    LoadArm({0xEB000000}); // BL with offset 0
    // N32 of the code, then S32 and N32 of the target (IWRAM).
    EXPECT_EQ(Run(), 2 + 3 + 2);
    EXPECT_EQ(R(14), kCode + 4);
    EXPECT_EQ(R(15), kCode + 8);

    R(14) = 0;
    LoadArm({0xEAFFFFFE}); // B to itself
    Run();
    EXPECT_EQ(R(15), kCode);
    EXPECT_EQ(R(14), 0u);

    LoadArm({0xEA3FFFFF}, 0x02000000); // forward into IWRAM: 0x02000008 + 0x00FFFFFC
    EXPECT_EQ(Run(), 11 + 3 + 2);
    EXPECT_EQ(R(15), 0x03000004u);
}

TEST_F(CpuTest, BranchExchangeSwitchesState) {
    R(0) = 0x02000101;
    LoadArm({0xE12FFF10}); // BX r0
    EXPECT_EQ(Run(), 3 + 13 + 14);
    EXPECT_EQ(R(15), 0x02000100u);
    EXPECT_TRUE(Machine.Cpu.Cpsr & 0x20);
    EXPECT_EQ(Machine.Cpu.Executor, StepThumb);

    R(0) = 0x02000102;
    LoadArm({0xE12FFF10});
    EXPECT_EQ(Run(), 3 + 12 + 11);
    EXPECT_EQ(R(15), 0x02000100u);
    EXPECT_FALSE(Machine.Cpu.Cpsr & 0x20);
    EXPECT_EQ(Machine.Cpu.Executor, StepArm);
}

} // namespace
