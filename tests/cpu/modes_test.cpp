// Modes and exceptions: banks through MSR, SPSR transfers and restores, IRQ entry from ARM and
// THUMB, the IRQ on unmasking, SWI, and the reset states.
#include "cpu_harness.h"

#include "cpu/cpu.h"

using namespace arm;

namespace {

constexpr u32 MsrCpsrC(u32 imm) {
    return 0xE321F000 | imm;
}
constexpr u32 MsrCpsrFc(u32 rm) {
    return 0xE129F000 | rm;
}
constexpr u32 MsrSpsrFc(u32 rm) {
    return 0xE169F000 | rm;
}
constexpr u32 MsrSpsrFlagsImm(u32 imm8, u32 rot) {
    return 0xE368F000 | (rot << 8) | imm8;
}
constexpr u32 MrsCpsr(u32 rd) {
    return 0xE10F0000 | (rd << 12);
}
constexpr u32 MrsSpsr(u32 rd) {
    return 0xE14F0000 | (rd << 12);
}

class Modes : public CpuTest {
protected:
    void SetUp() override {
        CpuTest::SetUp();
        Machine.Cpu.Cpsr = kSystem;
        Machine.Cpu.CurrentSpsr = &Machine.Cpu.SpsrNone;
        for (u32 i = 8; i < 15; ++i) {
            R(i) = 0x100 + i;
        }
    }
};

TEST_F(Modes, IrqBankSwitchesThroughMsrAndBack) {
    Machine.Cpu.IrqBank[0] = 0xA13;
    Machine.Cpu.IrqBank[1] = 0xA14;
    LoadArm({MsrCpsrC(0x12), Dp(MOV, false, 13, 0, Imm(0x55)), MsrCpsrC(0x1F)});
    EXPECT_EQ(Run(), 3);
    EXPECT_EQ(Machine.Cpu.Cpsr, 0x12u);
    EXPECT_EQ(R(13), 0xA13u);
    EXPECT_EQ(R(14), 0xA14u);
    EXPECT_EQ(Machine.Cpu.CurrentSpsr, &Machine.Cpu.SpsrIrq);
    Run(2);
    EXPECT_EQ(Machine.Cpu.IrqBank[0], 0x55u);
    EXPECT_EQ(R(13), 0x10Du);
    EXPECT_EQ(R(14), 0x10Eu);
    EXPECT_EQ(Machine.Cpu.CurrentSpsr, &Machine.Cpu.SpsrNone);
}

TEST_F(Modes, FiqBanksEightToFourteen) {
    for (u32 i = 0; i < 7; ++i) {
        Machine.Cpu.FiqBank[i] = 0xF08 + i;
    }
    LoadArm({MsrCpsrC(0xD1), MsrCpsrC(0x13)});
    Run();
    for (u32 i = 8; i < 15; ++i) {
        EXPECT_EQ(R(i), 0xF00 + i);
    }
    Run(); // FIQ to supervisor: r8-r12 are the User ones again
    EXPECT_EQ(R(8), 0x108u);
    EXPECT_EQ(R(12), 0x10Cu);
    EXPECT_EQ(Machine.Cpu.FiqBank[6], 0xF0Eu);
    EXPECT_EQ(Machine.Cpu.UserBank[5], 0x10Du);
}

TEST_F(Modes, UserModeMsrChangesOnlyFlags) {
    Machine.Cpu.Cpsr = 0x10;
    R(0) = 0xF00000D3;
    LoadArm({MsrCpsrFc(0)});
    Run();
    EXPECT_EQ(Machine.Cpu.Cpsr, 0xF0000010u);
    EXPECT_EQ(R(13), 0x10Du);
}

TEST_F(Modes, InvalidModeSwitchesNoBank) {
    LoadArm({MsrCpsrC(0x05), MsrCpsrC(0x12)});
    Run();
    EXPECT_EQ(Machine.Cpu.Cpsr & 0x1F, 0x05u);
    EXPECT_EQ(Machine.Cpu.CurrentSpsr, &Machine.Cpu.SpsrNone);
    EXPECT_EQ(R(13), 0x10Du);
}

TEST_F(Modes, SpsrTransfers) {
    Machine.Cpu.SpsrNone = 0x1234;
    LoadArm({MrsSpsr(0), MsrSpsrFc(1)});
    R(1) = 0xFFFFFFFF;
    Run(2);
    EXPECT_EQ(R(0), 0x1234u);                 // System mode reads SpsrNone
    EXPECT_EQ(Machine.Cpu.SpsrNone, 0x1234u); // and cannot write it

    Machine.Cpu.SpsrIrq = 0x0000001F;
    R(2) = 0xA00000D2;
    LoadArm({MsrCpsrC(0x92), MsrSpsrFc(2), MsrSpsrFlagsImm(0x4, 2), MrsSpsr(3), MrsCpsr(4)});
    Run(5);
    EXPECT_EQ(Machine.Cpu.SpsrIrq, 0x400000D2u); // flags byte replaced by #0x40000000
    EXPECT_EQ(R(3), 0x400000D2u);
    EXPECT_EQ(R(4), 0x00000092u);
}

TEST_F(Modes, RegisterSourceIsReadAgainAfterTheSwitch) {
    R(13) = 0xD2;                  // System r13: IRQ mode, I set
    Machine.Cpu.IrqBank[0] = 0x9F; // IRQ r13
    LoadArm({0xE121F00D});         // MSR CPSR_c, r13
    Run();
    EXPECT_EQ(Machine.Cpu.Cpsr, 0x9Fu);
    EXPECT_EQ(R(13), 0x9Fu);
}

// MSR clearing I with an IRQ pending in IE and IF enters it only with IME set.
TEST_F(Modes, UnmaskingTakesPendingIrqOnlyWithIme) {
    for (u16 ime : {0, 1}) {
        SCOPED_TRACE(ime);
        Machine.Cpu.Cpsr = 0x9F;
        SetIo16(0x200, 0x0001);
        SetIo16(0x202, 0x0001);
        SetIo16(0x208, ime);
        LoadArm({MsrCpsrC(0x1F)});
        Run();
        if (!ime) {
            EXPECT_EQ(Machine.Cpu.Cpsr, 0x1Fu);
            EXPECT_EQ(R(15), kCode + 4);
            EXPECT_EQ(Machine.IoRegisters[0x202], 1); // still pending
            continue;
        }
        EXPECT_EQ(Machine.Cpu.Cpsr, 0x92u);
        EXPECT_EQ(Machine.Cpu.SpsrIrq, 0x1Fu);
        EXPECT_EQ(R(15), 0x18u);
        EXPECT_EQ(R(14), kCode + 8); // SUBS PC, LR, #4 resumes after the MSR
        EXPECT_EQ(Machine.BiosLatch, 0xE55EC002u);
    }
}

TEST_F(Modes, NoIrqWithoutPendingBitsOrWhenAlreadyUnmasked) {
    Machine.Cpu.Cpsr = 0x9F;
    SetIo16(0x200, 0x0001);
    SetIo16(0x202, 0x0002);
    LoadArm({MsrCpsrC(0x1F), MsrCpsrC(0x1F)});
    Run();
    EXPECT_EQ(R(15), kCode + 4);
    SetIo16(0x202, 0x0001);
    Run(); // I was clear already
    EXPECT_EQ(R(15), kCode + 8);
}

// MOVS pc, lr from supervisor mode into System mode with I clear: the pending IRQ enters
// only with IME set.
TEST_F(Modes, SpsrRestoreUnmasksIrqOnlyWithIme) {
    for (u16 ime : {0, 1}) {
        SCOPED_TRACE(ime);
        SetIo16(0x200, 0x0004);
        SetIo16(0x202, 0x0004);
        SetIo16(0x208, ime);
        Machine.Cpu.Cpsr = 0x93;
        Machine.Cpu.CurrentSpsr = &Machine.Cpu.SpsrSvc;
        Machine.Cpu.SpsrSvc = 0x1F;
        R(14) = 0x02000000;
        LoadArm({Dp(MOV, true, 15, 0, ShiftImm(14, LSL, 0))});
        Run();
        if (ime) {
            EXPECT_EQ(Machine.Cpu.Cpsr, 0x92u);
            EXPECT_EQ(R(14), 0x02000004u);
            EXPECT_EQ(Machine.Cpu.SpsrIrq, 0x1Fu);
        } else {
            EXPECT_EQ(Machine.Cpu.Cpsr, 0x1Fu);
            EXPECT_EQ(R(15), 0x02000000u);
        }
    }
}

TEST_F(Modes, IrqEntryFromArmAndThumb) {
    LoadArm({Dp(MOV, false, 0, 0, Imm(0))}, 0x02000200);
    Machine.Cpu.Cpsr = kSystem | kC | 0x40;
    TryEnterIrq();
    EXPECT_EQ(Machine.Cpu.Cpsr, 0x92u | kC | 0x40);
    EXPECT_EQ(R(14), 0x02000204u);
    EXPECT_EQ(Machine.Cpu.SpsrIrq, kSystem | kC | 0x40);

    LoadThumb({0x2000}, 0x02000100);
    Machine.Cpu.Cpsr = kSystem | 0x20;
    Machine.Cpu.CurrentSpsr = &Machine.Cpu.SpsrNone;
    TryEnterIrq();
    EXPECT_EQ(R(14), 0x02000104u);
    EXPECT_EQ(Machine.Cpu.SpsrIrq, kSystem | 0x20);
    EXPECT_EQ(Machine.Cpu.Cpsr, 0x92u);
    EXPECT_EQ(Machine.Cpu.Executor, StepArm);
    EXPECT_EQ(R(15), 0x18u);
}

TEST_F(Modes, IrqEntryIgnoredWhileMaskedEvenWhenHalted) {
    Machine.Cpu.Cpsr = 0x9F;
    Machine.RunFlags = 1;
    LoadArm({Dp(MOV, false, 0, 0, Imm(0))});
    TryEnterIrq();
    EXPECT_EQ(Machine.RunFlags, 1);
    EXPECT_EQ(R(15), kCode);
    Machine.Cpu.Cpsr = kSystem;
    TryEnterIrq();
    EXPECT_EQ(Machine.RunFlags, 0);
}

TEST_F(Modes, SoftwareInterruptFromArmThumbAndSupervisor) {
    LoadArm({0xEF000000}, 0x02000200);
    Run();
    EXPECT_EQ(R(15), 8u);
    EXPECT_EQ(R(14), 0x02000204u);
    EXPECT_EQ(Machine.Cpu.Cpsr, 0x93u);
    EXPECT_EQ(Machine.Cpu.SpsrSvc, kSystem);

    Machine.Cpu.Cpsr = kSystem | 0x20;
    Machine.Cpu.CurrentSpsr = &Machine.Cpu.SpsrNone;
    R(14) = 0x10E;
    LoadThumb({0xDF00}, 0x02000200);
    Run();
    EXPECT_EQ(R(14), 0x02000202u);
    EXPECT_EQ(Machine.Cpu.Executor, StepArm);
    EXPECT_EQ(Machine.Cpu.SpsrSvc, kSystem | 0x20);

    LoadArm({0xEF000000}, 0x02000300); // already in supervisor mode
    Run();
    EXPECT_EQ(R(14), 0x02000304u);
    EXPECT_EQ(Machine.Cpu.SpsrSvc, 0x93u);
}

TEST_F(CpuTest, ResetBootStates) {
    struct Case {
        u32 boot;
        u32 pc, mode, sp;
    };
    for (Case c : {Case{1, 0, 0xD3, 0}, Case{0, 0x08000000, 0x1F, 0x03007F00},
                   Case{2, 0x08000000, 0x1F, 0x03007F00}}) {
        Machine.Cpu.Cpsr = 0x6000001F;
        Machine.IoRegisters[0x21] = 0;
        ResetCpu(c.boot);
        EXPECT_EQ(Machine.Cpu.Regs[15], c.pc);
        EXPECT_EQ(Machine.Cpu.Cpsr, 0x60000000 | c.mode);
        EXPECT_EQ(Machine.Cpu.Regs[13], c.sp);
        EXPECT_EQ(Machine.Cpu.Executor, StepArm);
        EXPECT_EQ(Machine.BiosLatch, 0xE129F000u);
        EXPECT_EQ(Machine.Cpu.SpsrSvc, 0x6000001Fu);
        EXPECT_EQ(Machine.Cpu.CurrentSpsr, &Machine.Cpu.SpsrSvc);
    }
    EXPECT_EQ(Machine.Cpu.IrqBank[0], 0x03007FA0u);
    EXPECT_EQ(Machine.Cpu.SvcBank[0], 0x03007FE0u);
    EXPECT_EQ(Machine.IoRegisters[0x20], 0x00);
    EXPECT_EQ(Machine.IoRegisters[0x21], 0x01);
    EXPECT_EQ(Machine.IoRegisters[0x37], 0x01);
}

} // namespace
