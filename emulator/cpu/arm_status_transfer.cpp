// BX, the one status-slot instruction that is not a template: it switches the state.
#include "cpu/arm_status_transfer.h"

void ArmBranchExchange(u32 instruction) {
    CpuState& cpu = Machine.Cpu;
    u32 target = cpu.Regs[instruction & 15];
    Charge(CodeS32());
    if (target & 1) {
        cpu.Regs[15] = target & ~1u;
        RefillThumbPipeline();
        cpu.Cpsr |= kFlagT;
        ChargeThumbJump();
        cpu.Executor = StepThumb;
    } else {
        cpu.Regs[15] = target & ~3u;
        RefillArmPipeline();
        cpu.Cpsr &= ~kFlagT;
        ChargeArmJump();
        cpu.Executor = StepArm;
    }
}
