// ARM branches B and BL (ArmTable 0xA0-0xBF): the target is the instruction's address + 8 + the
// signed word offset. Defined here so that the run loop's handler takes the branch in place.
#pragma once

#include "cpu/cpu.h"
#include "cpu/cpu_internal.h"
#include "cpu/idle_loop.h"
#include "cpu/pipeline.h"

template <bool Link> void ArmBranch(u32 instruction) {
    CpuState& cpu = Machine.Cpu;
    Charge(CodeN32());
    u32 offset = static_cast<u32>(static_cast<i32>(instruction << 8) >> 6);
    if constexpr (Link) {
        cpu.Regs[14] = cpu.Regs[15] & ~3u;
    }
    const u32 branchAddress = cpu.Regs[15] - 4;
    cpu.Regs[15] += 4 + offset;
    RefillArmPipelineInline();
    ChargeArmJump();
    if constexpr (!Link) {
        NoteTakenBranch(branchAddress, cpu.Regs[15]);
    }
}
