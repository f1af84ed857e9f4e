// Processor modes: the register-bank switch and the return from an exception through the SPSR.
#include "bus/interrupts.h"
#include "cpu/cpu.h"
#include "cpu/cpu_internal.h"

#include <cstring>

namespace {

// r13/r14 bank and SPSR of the modes that bank only those two registers; null otherwise.
struct ModeBank {
    u32* Bank;
    u32* Spsr;
};

ModeBank SmallBankOf(u32 cpsr) {
    CpuState& cpu = Machine.Cpu;
    switch (cpsr & kModeMask) {
    case kModeIrq:
        return {cpu.IrqBank, &cpu.SpsrIrq};
    case kModeSupervisor:
        return {cpu.SvcBank, &cpu.SpsrSvc};
    case kModeAbort:
        return {cpu.AbtBank, &cpu.SpsrAbt};
    case kModeUndefined:
        return {cpu.UndBank, &cpu.SpsrUnd};
    default:
        return {nullptr, nullptr};
    }
}

// UserBank holds r8-r14 at indices 0-6.
constexpr u32 kUserR13 = 5;

} // namespace

void LeaveMode(u32 cpsr) {
    CpuState& cpu = Machine.Cpu;
    u32 mode = cpsr & kModeMask;
    if (mode == kModeFiq) {
        std::memcpy(cpu.FiqBank, &cpu.Regs[8], 7 * sizeof(u32));
        std::memcpy(&cpu.Regs[8], cpu.UserBank, 7 * sizeof(u32));
        return;
    }
    ModeBank bank = SmallBankOf(cpsr);
    if (bank.Bank) {
        bank.Bank[0] = cpu.Regs[13];
        bank.Bank[1] = cpu.Regs[14];
        cpu.Regs[13] = cpu.UserBank[kUserR13];
        cpu.Regs[14] = cpu.UserBank[kUserR13 + 1];
    }
}

void EnterMode(u32 cpsr) {
    CpuState& cpu = Machine.Cpu;
    u32 mode = cpsr & kModeMask;
    if (mode == kModeUser || mode == kModeSystem) {
        cpu.CurrentSpsr = &cpu.SpsrNone;
        return;
    }
    if (mode == kModeFiq) {
        std::memcpy(cpu.UserBank, &cpu.Regs[8], 7 * sizeof(u32));
        std::memcpy(&cpu.Regs[8], cpu.FiqBank, 7 * sizeof(u32));
        cpu.CurrentSpsr = &cpu.SpsrFiq;
        return;
    }
    ModeBank bank = SmallBankOf(cpsr);
    if (bank.Bank) {
        cpu.UserBank[kUserR13] = cpu.Regs[13];
        cpu.UserBank[kUserR13 + 1] = cpu.Regs[14];
        cpu.Regs[13] = bank.Bank[0];
        cpu.Regs[14] = bank.Bank[1];
        cpu.CurrentSpsr = bank.Spsr;
    }
}

void TakeIrqIfUnmasked(u32 oldCpsr, u32 newCpsr) {
    if (!(oldCpsr & kFlagI) || (newCpsr & kFlagI)) {
        return;
    }
    // IME gates this entry like every other: a BIOS call with IME off must not take an
    // interrupt that is merely pending.
    if (IrqRequested() && IrqMasterEnabled()) {
        TryEnterIrq();
    }
}

void RestoreCpsrFromSpsr() {
    CpuState& cpu = Machine.Cpu;
    u32 newCpsr = *cpu.CurrentSpsr;
    u32 oldCpsr = cpu.Cpsr;
    if (((newCpsr ^ oldCpsr) & kModeMask) == 0) {
        cpu.Cpsr = newCpsr;
    } else {
        LeaveMode(oldCpsr);
        cpu.Cpsr = newCpsr;
        EnterMode(newCpsr);
        u32 mode = newCpsr & kModeMask;
        if (mode == kModeUser || mode == kModeSystem) {
            cpu.SpsrNone = newCpsr;
            cpu.CurrentSpsr = &cpu.SpsrNone;
        }
    }
    if (newCpsr & kFlagT) {
        RefillThumbPipeline();
        cpu.Executor = StepThumb;
    } else {
        RefillArmPipeline();
        cpu.Executor = StepArm;
    }
    TakeIrqIfUnmasked(oldCpsr, newCpsr);
}
