// ARM data processing: the sixteen operations and their flags, the shifter table, the rotated
// immediate, the PC as an operand and writes to r15.
#include "cpu_harness.h"

#include "cpu/cpu.h"

using namespace arm;

namespace {

// flagsIn and flagsOut are the top CPSR bits before and after the op. result is the expected r0,
// or kUnstored for compare ops that must not write r0.
struct AluCase {
    u32 op;
    u32 a, b, flagsIn;
    u32 result, flagsOut;
};

class AluFlags : public CpuTest, public ::testing::WithParamInterface<AluCase> {};

TEST_P(AluFlags, ResultAndFlags) {
    const AluCase& c = GetParam();
    // r0 is preset to kUnstored, so a compare op that wrote r0 would show.
    R(0) = 0xDEADBEEF;
    R(1) = c.a;
    R(2) = c.b;
    SetFlags(c.flagsIn);
    // The operand is r2 LSL #0, so the value is unshifted and the shifter's carry is the incoming
    // C. Logical ops therefore keep flagsIn's C; for example, AND with C and V set in gives Z, C
    // and V out.
    LoadArm({Dp(c.op, true, 0, 1, ShiftImm(2, LSL, 0))});
    EXPECT_EQ(Run(), 3); // S32 of IWRAM
    EXPECT_EQ(R(0), c.result);
    EXPECT_EQ(Flags(), c.flagsOut);
    // A data-processing op that does not write the PC moves r15 on by exactly one word.
    EXPECT_EQ(R(15), kCode + 4);
}

constexpr u32 kUnstored = 0xDEADBEEF;

// Worked example: SUB 0x80000000 - 1 = 0x7FFFFFFF. There is no borrow, so C is set. A negative
// minus a positive gave a positive, so V is set. SBC 5 - 5 with C clear subtracts one more and
// gives 0xFFFFFFFF with N set.
INSTANTIATE_TEST_SUITE_P(
    AllSixteen, AluFlags,
    ::testing::Values(
        AluCase{AND, 0xF0F0F0F0, 0x0F0F0F0F, kC | kV, 0, kZ | kC | kV},
        AluCase{EOR, 0x80000000, 0, 0, 0x80000000, kN}, AluCase{SUB, 5, 5, kN | kV, 0, kZ | kC},
        AluCase{SUB, 0, 1, 0, 0xFFFFFFFF, kN}, AluCase{SUB, 0x80000000, 1, 0, 0x7FFFFFFF, kC | kV},
        AluCase{RSB, 1, 0, kC, 0xFFFFFFFF, kN}, AluCase{RSB, 0, 0x80000000, 0, 0x80000000, kN | kC},
        AluCase{ADD, 0xFFFFFFFF, 1, 0, 0, kZ | kC}, AluCase{ADD, 0x7FFFFFFF, 1, 0, 0x80000000, kN | kV},
        AluCase{ADD, 0x80000000, 0x80000000, 0, 0, kZ | kC | kV}, AluCase{ADC, 0xFFFFFFFF, 0, kC, 0, kZ | kC},
        AluCase{ADC, 0x7FFFFFFF, 0, kC, 0x80000000, kN | kV}, AluCase{ADC, 1, 1, 0, 2, 0},
        // a + b overflows and adding the carry overflows back: the whole sum fits, V clear
        AluCase{ADC, 0x80000000, 0xFFFFFFFF, kC, 0x80000000, kN | kC}, AluCase{SBC, 5, 5, 0, 0xFFFFFFFF, kN},
        AluCase{SBC, 5, 5, kC, 0, kZ | kC}, AluCase{SBC, 0, 0xFFFFFFFF, 0, 0, kZ},
        AluCase{SBC, 0x80000000, 0, 0, 0x7FFFFFFF, kC | kV},
        AluCase{SBC, 0x7FFFFFFF, 0xFFFFFFFF, 0, 0x7FFFFFFF, 0}, // as above, for the borrow
        AluCase{RSC, 5, 3, kC, 0xFFFFFFFE, kN}, AluCase{RSC, 3, 5, 0, 1, kC},
        AluCase{TST, 0xFF00, 0x00FF, kC | kV, kUnstored, kZ | kC | kV},
        AluCase{TEQ, 0x80000001, 1, 0, kUnstored, kN}, AluCase{CMP, 3, 5, 0, kUnstored, kN},
        AluCase{CMP, 5, 3, 0, kUnstored, kC}, AluCase{CMP, 0x7FFFFFFF, 0xFFFFFFFF, 0, kUnstored, kN | kV},
        AluCase{CMN, 0x80000000, 0x80000000, 0, kUnstored, kZ | kC | kV},
        AluCase{ORR, 0x0F, 0xF0000000, kV, 0xF000000F, kN | kV}, AluCase{MOV, 0x1234, 0, kC, 0, kZ | kC},
        AluCase{BIC, 0xFFFF, 0xFF, 0, 0xFF00, 0}, AluCase{MVN, 0, 0, kV, 0xFFFFFFFF, kN | kV}));

TEST_F(CpuTest, ArithmeticWithoutSLeavesFlags) {
    // Both inputs are 0x80000000 and V starts set. Without S, a flag update from an addition (C
    // and V from the overflow) or from the shifter would change the flags.
    for (u32 op : {AND, SUB, RSB, ADD, ADC, SBC, RSC, ORR, MOV, BIC, MVN}) {
        R(1) = 0x80000000;
        R(2) = 0x80000000;
        SetFlags(kV);
        LoadArm({Dp(op, false, 0, 1, ShiftImm(2, LSR, 0))}); // LSR #32 would set C if it could
        Run();
        EXPECT_EQ(Flags(), kV) << "op " << op;
    }
}

// amount is the immediate shift, or the value placed in r3 for register shifts. carryIn and
// carryOut are 0 or 1.
struct ShiftCase {
    u32 type;
    bool byRegister;
    u32 amount;
    u32 rm;
    u32 carryIn;
    u32 operand, carryOut;
};

class Shifter : public CpuTest, public ::testing::WithParamInterface<ShiftCase> {};

TEST_P(Shifter, OperandAndCarryOut) {
    const ShiftCase& c = GetParam();
    u32 operand = c.byRegister ? ShiftReg(2, c.type, 3) : ShiftImm(2, c.type, c.amount);
    // MOVS takes the shifter's carry; MOV (S clear) must leave C alone with the same operand.
    for (bool s : {true, false}) {
        R(2) = c.rm;
        R(3) = c.amount;
        // V is set on the way in and checked afterwards, so MOV must never touch V.
        SetFlags(c.carryIn ? kC | kV : kV);
        LoadArm({Dp(MOV, s, 0, 0, operand)});
        // A shift by register costs one cycle more than a shift by immediate: 4 against 3.
        EXPECT_EQ(Run(), c.byRegister ? 4 : 3);
        EXPECT_EQ(R(0), c.operand) << "S=" << s;
        u32 expectedCarry = s ? c.carryOut : c.carryIn;
        EXPECT_EQ((Flags() >> 29) & 1, expectedCarry) << "S=" << s;
        EXPECT_TRUE(Flags() & kV);
    }
}

// An immediate amount of 0 has special meanings. LSL #0 passes rm through and keeps C. LSR #0 and
// ASR #0 shift by 32. ROR #0 is RRX: 0x80000001 with C=1 gives (1 << 31) | 0x40000000 =
// 0xC0000000, and the carry out is the old bit 0, which is 1.
INSTANTIATE_TEST_SUITE_P(Immediate, Shifter,
                         ::testing::Values(ShiftCase{LSL, false, 0, 0x80000001, 1, 0x80000001, 1},
                                           ShiftCase{LSL, false, 0, 0x80000001, 0, 0x80000001, 0},
                                           ShiftCase{LSL, false, 1, 0x80000001, 0, 0x00000002, 1},
                                           ShiftCase{LSL, false, 31, 0x00000003, 0, 0x80000000, 1},
                                           ShiftCase{LSR, false, 0, 0x80000001, 0, 0, 1}, // means 32
                                           ShiftCase{LSR, false, 1, 0x80000001, 0, 0x40000000, 1},
                                           ShiftCase{LSR, false, 31, 0x80000001, 1, 1, 0},
                                           ShiftCase{ASR, false, 0, 0x80000000, 0, 0xFFFFFFFF, 1},
                                           ShiftCase{ASR, false, 0, 0x7FFFFFFF, 1, 0, 0},
                                           ShiftCase{ASR, false, 1, 0x80000001, 0, 0xC0000000, 1},
                                           ShiftCase{ASR, false, 31, 0x40000000, 0, 0, 1},
                                           ShiftCase{ROR, false, 0, 0x80000001, 1, 0xC0000000, 1}, // RRX
                                           ShiftCase{ROR, false, 0, 0x00000002, 0, 0x00000001, 0},
                                           ShiftCase{ROR, false, 1, 0x80000001, 0, 0xC0000000, 1},
                                           ShiftCase{ROR, false, 31, 0x80000001, 1, 0x00000003, 0}));

// A register amount of 0 keeps both rm and C. LSL or LSR by 32 gives 0 with the carry from bit 0
// or bit 31, and by 33 gives 0 with carry 0. ASR by 32 or more fills with the sign bit. ROR by 32
// keeps the value and takes the carry from bit 31, and ROR by 33 acts like ROR by 1.
INSTANTIATE_TEST_SUITE_P(
    ByRegister, Shifter,
    ::testing::Values(
        ShiftCase{LSL, true, 0, 0x80000001, 1, 0x80000001, 1},
        ShiftCase{LSL, true, 1, 0x80000001, 0, 0x00000002, 1},
        ShiftCase{LSL, true, 31, 0x00000003, 0, 0x80000000, 1}, ShiftCase{LSL, true, 32, 0x80000001, 0, 0, 1},
        ShiftCase{LSL, true, 33, 0xFFFFFFFF, 1, 0, 0},
        ShiftCase{LSL, true, 0x100, 0x12345678, 1, 0x12345678, 1}, // only the low byte counts
        ShiftCase{LSR, true, 0, 0x80000001, 0, 0x80000001, 0},
        ShiftCase{LSR, true, 1, 0x80000001, 0, 0x40000000, 1}, ShiftCase{LSR, true, 31, 0x80000001, 1, 1, 0},
        ShiftCase{LSR, true, 32, 0x80000001, 0, 0, 1}, ShiftCase{LSR, true, 33, 0xFFFFFFFF, 1, 0, 0},
        ShiftCase{ASR, true, 0, 0x80000000, 0, 0x80000000, 0},
        ShiftCase{ASR, true, 1, 0x80000001, 0, 0xC0000000, 1}, ShiftCase{ASR, true, 31, 0x40000000, 0, 0, 1},
        ShiftCase{ASR, true, 32, 0x80000000, 0, 0xFFFFFFFF, 1}, ShiftCase{ASR, true, 33, 0x7FFFFFFF, 1, 0, 0},
        ShiftCase{ASR, true, 40, 0x80000000, 0, 0xFFFFFFFF, 1},
        ShiftCase{ROR, true, 0, 0x80000001, 0, 0x80000001, 0},
        ShiftCase{ROR, true, 1, 0x80000001, 0, 0xC0000000, 1},
        ShiftCase{ROR, true, 31, 0x80000001, 1, 0x00000003, 0},
        ShiftCase{ROR, true, 32, 0x80000001, 0, 0x80000001, 1},
        ShiftCase{ROR, true, 33, 0x80000001, 0, 0xC0000000, 1}));

TEST_F(CpuTest, RotatedImmediateCarry) {
    SetFlags(0);
    // Imm rotates imm8 right by twice rot. Here 2 ROR 2 = 0x80000000, and the carry is its bit 31.
    LoadArm({Dp(MOV, true, 0, 0, Imm(2, 1))}); // #0x80000000
    Run();
    EXPECT_EQ(R(0), 0x80000000u);
    EXPECT_EQ(Flags(), kN | kC);
    // 0x40 ROR 26 = 0x1000. Bit 31 is clear, so C is cleared.
    LoadArm({Dp(MOV, true, 0, 0, Imm(0x40, 13))}); // #0x1000
    Run();
    EXPECT_EQ(R(0), 0x1000u);
    EXPECT_EQ(Flags(), 0u);
    SetFlags(kC);
    LoadArm({Dp(MOV, true, 0, 0, Imm(5))}); // rotation 0 keeps C
    Run();
    EXPECT_EQ(Flags(), kC);
    // Arithmetic takes C from the addition, not from the rotation.
    R(1) = 0;
    // 0 + 0x80000000 has no unsigned carry, so C clears even though the rotated operand's bit 31
    // is set.
    LoadArm({Dp(ADD, true, 0, 1, Imm(2, 1))});
    Run();
    EXPECT_EQ(Flags(), kN);
}

TEST_F(CpuTest, RrxWithAddAndAdc) {
    R(1) = 0x10;
    R(2) = 0x3;
    SetFlags(kC);
    // RRX of 3 with C=1 gives 0x80000001. ADC adds C once more. Neither op sets flags, so the
    // second op also sees C=1.
    LoadArm({Dp(ADD, false, 0, 1, ShiftImm(2, ROR, 0)), Dp(ADC, false, 3, 1, ShiftImm(2, ROR, 0))});
    Run(2);
    EXPECT_EQ(R(0), 0x10u + 0x80000001u);
    EXPECT_EQ(R(3), 0x10u + 0x80000001u + 1);
    EXPECT_EQ(Flags(), kC);
}

TEST_F(CpuTest, ProgramCounterAsOperand) {
    R(1) = 0;
    // The PC reads as A+8 when used as Rn with an immediate or immediate shift, and as A+12 in a
    // register-shift form. The second op's shift amount is r1 = 0, so r2 is kCode+4+12. Register
    // shifts cost 4 cycles and the other ops 3.
    LoadArm({Dp(ADD, false, 0, 15, Imm(0)), Dp(MOV, false, 2, 0, ShiftReg(15, LSL, 1)),
             Dp(ADD, false, 3, 15, ShiftReg(1, LSL, 1)), Dp(ADD, false, 4, 1, ShiftImm(15, LSL, 0))});
    EXPECT_EQ(Run(4), 3 + 4 + 4 + 3);
    EXPECT_EQ(R(0), kCode + 8);
    EXPECT_EQ(R(2), kCode + 4 + 12);
    EXPECT_EQ(R(3), kCode + 8 + 12); // Rn also reads A+12 once the register shift has run
    EXPECT_EQ(R(4), kCode + 12 + 8);
    EXPECT_EQ(R(15), kCode + 16);
}

TEST_F(CpuTest, WriteToPcRefillsAndCharges) {
    Place(0x02000000, {Dp(MOV, false, 5, 0, Imm(7))});
    R(0) = 0x02000000;
    SetFlags(kZ);
    LoadArm({Dp(MOV, true, 15, 0, ShiftImm(0, LSL, 0))}); // MOVS pc in System mode: SPSR is SpsrNone
    // MOVS to r15 copies the SPSR that CurrentSpsr points at into the CPSR, so System mode with N
    // set is restored.
    Machine.Cpu.CurrentSpsr = &Machine.Cpu.SpsrNone;
    Machine.Cpu.SpsrNone = kSystem | kN;
    // S32 of the instruction's region twice, N32 of the target's.
    EXPECT_EQ(Run(), 3 + 3 + 11);
    EXPECT_EQ(R(15), 0x02000000u);
    EXPECT_EQ(Machine.Cpu.Cpsr, kSystem | kN);
    // The next step runs the MOV r5, #7 placed at the target, which shows the pipeline was
    // refilled from there.
    Run();
    EXPECT_EQ(R(5), 7u);

    R(0) = 0x02000003; // unaligned: kept as computed
    LoadArm({Dp(MOV, false, 15, 0, ShiftImm(0, LSL, 0))});
    Run();
    EXPECT_EQ(R(15), 0x02000003u);
}

TEST_F(CpuTest, CompareWithPcDestinationOnlySetsFlags) {
    R(1) = 5;
    SetFlags(0);
    // With TST, Rd = 15 does not redirect execution: r15 only advances by 4, and 5 AND 0 sets Z.
    LoadArm({Dp(TST, true, 15, 1, Imm(0))});
    EXPECT_EQ(Run(), 3);
    EXPECT_EQ(R(15), kCode + 4);
    EXPECT_EQ(Flags(), kZ);
}

TEST_F(CpuTest, MovsPcLrReturnsToThumbFromIrq) {
    Machine.Cpu.Regs[13] = 0x111;
    Machine.Cpu.Regs[14] = 0x222;
    Machine.Cpu.Cpsr = kSystem;
    // Entering IRQ mode banks r13 and r14, so the R(14) written next is the IRQ link register.
    LoadArm({0xE321F0D2}); // MSR CPSR_c, #0xD2: IRQ mode
    Run();
    R(14) = 0x02000100;
    Machine.Cpu.SpsrIrq = kSystem | 0x20 | kC;
    PlaceThumb(0x02000100, {0x2007}); // MOV r0, #7
    // SpsrIrq has the Thumb bit set, so the CPSR restore switches to the Thumb step. The System
    // r13 and r14 (0x111, 0x222) become visible again.
    LoadArm({Dp(MOV, true, 15, 0, ShiftImm(14, LSL, 0))}, kCode + 0x40);
    Run();
    EXPECT_EQ(Machine.Cpu.Cpsr, kSystem | 0x20 | kC);
    EXPECT_EQ(Machine.Cpu.Executor, StepThumb);
    EXPECT_EQ(R(13), 0x111u);
    EXPECT_EQ(R(14), 0x222u);
    EXPECT_EQ(R(15), 0x02000100u);
}

TEST_F(CpuTest, TstImmediateWithoutSSetsOnlyNZ) {
    R(1) = 0x80000000;
    SetFlags(kC | kV);
    LoadArm({0xE3010102}); // slot 0x30: Rn r1, #0x80000000 (rotated)
    EXPECT_EQ(Run(), 3);
    // Here N is set from the result while C and V keep their incoming values.
    EXPECT_EQ(Flags(), kN | kC | kV);
    SetFlags(0);
    LoadArm({0xE3010102});
    Run();
    EXPECT_EQ(Flags(), kN); // the rotation gives no carry here
}

} // namespace
