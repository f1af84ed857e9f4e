// Exception entries (IRQ, software interrupt) and the start-up reset of the processor.
#include "bus/memory_regions.h"
#include "cpu/cpu.h"
#include "cpu/cpu_internal.h"

void TryEnterIrq() {
    CpuState& cpu = Machine.Cpu;
    if (cpu.Cpsr & kFlagI) {
        return; // a halt still ends: the run loop sees the request
    }
    Machine.RunFlags &= static_cast<u8>(~kRunFlagsHaltOrStop);
    Machine.BiosLatch = 0xE55EC002;
    LeaveMode(cpu.Cpsr);
    cpu.SpsrIrq = cpu.Cpsr;
    cpu.Cpsr = (cpu.Cpsr & 0xFFFFFFD2) | 0x92;
    cpu.CurrentSpsr = &cpu.SpsrIrq;
    // r15 is the next instruction's address in both states; SUBS PC, LR, #4 returns to it.
    cpu.IrqBank[1] = cpu.Regs[15] + 4;
    cpu.Regs[15] = 0x18;
    RefillArmPipeline();
    cpu.Executor = StepArm;
    EnterMode(cpu.Cpsr);
}

void EnterSwi(bool) {
    ChargeFreeInstruction();
    CpuState& cpu = Machine.Cpu;
    u32 returnAddress = cpu.Regs[15];
    cpu.SvcBank[1] = returnAddress;
    cpu.SpsrSvc = cpu.Cpsr;
    if (CpsrMode() != kModeSupervisor) {
        LeaveMode(cpu.Cpsr);
        cpu.Cpsr = (cpu.Cpsr & ~(kModeMask | kFlagT)) | kFlagI | kModeSupervisor;
        cpu.CurrentSpsr = &cpu.SpsrSvc;
        EnterMode(cpu.Cpsr);
    } else {
        cpu.Regs[14] = returnAddress;
        cpu.Cpsr = (cpu.Cpsr & ~kFlagT) | kFlagI;
    }
    cpu.Regs[15] = 8;
    RefillArmPipeline();
    cpu.Executor = StepArm;
}

void ResetCpu(u32 bootFromBios) {
    CpuState& cpu = Machine.Cpu;
    cpu.SvcBank[1] = cpu.Regs[15];
    cpu.SpsrSvc = cpu.Cpsr;
    cpu.CurrentSpsr = &cpu.SpsrSvc;
    cpu.Cpsr &= ~0xFFu;
    if (bootFromBios == 1) {
        cpu.Cpsr |= 0xD3;
        cpu.Regs[15] = 0;
        cpu.Regs[13] = 0;
    } else {
        // The state the BIOS leaves behind when it hands over to the cartridge.
        cpu.Cpsr |= 0x1F;
        cpu.Regs[15] = 0x08000000;
        cpu.Regs[13] = 0x03007F00;
        cpu.IrqBank[0] = 0x03007FA0;
        cpu.SvcBank[0] = 0x03007FE0;
        static constexpr u16 kAffineIdentity[4] = {0x100, 0, 0, 0x100};
        for (u32 i = 0; i < 4; ++i) {
            bus::StoreLe<u16>(Machine.IoRegisters + 0x20 + 2 * i, kAffineIdentity[i]);
            bus::StoreLe<u16>(Machine.IoRegisters + 0x30 + 2 * i, kAffineIdentity[i]);
        }
    }
    RefillArmPipeline();
    Machine.RunFlags = 0;
    cpu.Executor = StepArm;
    Machine.BiosLatch = 0xE129F000;
}
