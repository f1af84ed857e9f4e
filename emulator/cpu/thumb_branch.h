// THUMB branches (ThumbTable 0x1A0-0x1FF): conditional and unconditional B, the two halves of
// BL, and SWI.
#pragma once

#include "cpu/conditions.h"
#include "cpu/cpu.h"
#include "cpu/idle_loop.h"
#include "cpu/pipeline.h"

// Jump to A+4 + offset; the PC reads A+4 while r15 holds A+2.
inline void ThumbJump(i32 offset) {
    u32& pc = Machine.Cpu.Regs[15];
    const u32 branchAddress = pc - 2;
    pc += 2 + static_cast<u32>(offset);
    RefillThumbPipelineInline();
    ChargeThumbJump();
    NoteTakenBranch(branchAddress, pc);
}

template <u32 Condition> void ThumbConditionalBranch(u16 instruction) {
    Charge(CodeS16());
    if (ConditionHolds<Condition>(Machine.Cpu.Cpsr)) {
        ThumbJump(static_cast<i8>(instruction & 0xFF) * 2);
    }
}

inline void ThumbBranch(u16 instruction) {
    Charge(CodeS16());
    ThumbJump(static_cast<i32>(static_cast<u32>(instruction) << 21) >> 20);
}

// First half of BL: LR := A+4 + (signed high offset << 12).
inline void ThumbBranchLinkHigh(u16 instruction) {
    Charge(CodeS16());
    u32* regs = Machine.Cpu.Regs;
    regs[14] = regs[15] + 2 + static_cast<u32>(static_cast<i32>(static_cast<u32>(instruction) << 21) >> 9);
}

// Second half of BL: jumps to LR + low offset and leaves the return address (bit 0 set) in LR.
// It is an instruction of its own, so whatever happens to LR in between moves the target.
inline void ThumbBranchLinkLow(u16 instruction) {
    u32* regs = Machine.Cpu.Regs;
    const u32 target = regs[14] + (instruction & 0x7FF) * 2;
    regs[14] = regs[15] | 1;
    regs[15] = target & ~1u; // an odd LR must not leave the PC odd
    RefillThumbPipelineInline();
    Charge(CodeN16() + 2 * CodeS16());
}

inline void ThumbSoftwareInterrupt(u16) {
    EnterSwi(true);
}
