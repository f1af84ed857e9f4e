// THUMB high-register operations and BX (ThumbTable 0x088-0x08E).
#pragma once

#include "cpu/alu.h"
#include "cpu/cpu.h"

enum ThumbHighOp : u32 { kHighAdd, kHighCmp, kHighMov };

// With a low destination (bits 2-0) ADD and CMP take the source from r8-r15 (bits 5-3) and MOV
// from the 4-bit index of bits 6-3; with a high destination (8 + bits 2-0) the source is bits 6-3.
// r15 reads A+4 as an operand.
template <u32 Op, bool kHighDestination> void ThumbHighRegister(u16 instruction) {
    u32* regs = Machine.Cpu.Regs;
    const u32 rd = (instruction & 7) + (kHighDestination ? 8 : 0);
    const u32 rs =
        (!kHighDestination && Op != kHighMov) ? 8 + ((instruction >> 3) & 7) : (instruction >> 3) & 15;
    const u32 source = ReadReg(rs, 2);
    Charge(CodeS16());
    if constexpr (Op == kHighCmp) {
        alu::SubWithFlags(ReadReg(rd, 2), source, 1);
    } else {
        const u32 result = Op == kHighAdd ? ReadReg(rd, 2) + source : source;
        if (kHighDestination && rd == 15) {
            regs[15] = result & ~1u;
            RefillThumbPipeline();
            ChargeThumbJump();
        } else {
            regs[rd] = result;
        }
    }
}

// BX Rs: bit 0 of the target chooses the state.
inline void ThumbBranchExchange(u16 instruction) {
    CpuState& cpu = Machine.Cpu;
    const u32 target = ReadReg((instruction >> 3) & 15, 2);
    Charge(CodeS16());
    if (target & 1) {
        cpu.Regs[15] = target & ~1u;
        RefillThumbPipeline();
        ChargeThumbJump();
    } else {
        cpu.Regs[15] = target & ~3u;
        cpu.Cpsr &= ~kFlagT;
        RefillArmPipeline();
        cpu.Executor = StepArm;
        ChargeArmJump();
    }
}
