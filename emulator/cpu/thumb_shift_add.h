// THUMB shifts by immediate, three-operand add and subtract, the 8-bit immediate operations,
// and address generation from PC and SP (ThumbTable 0x000-0x07F, 0x140-0x161).
#pragma once

#include "cpu/alu.h"

// LSL, LSR, ASR Rd, Rs, #n: encoded amount 0 means 32 for LSR and ASR, and no shift for LSL.
template <u32 Type> void ThumbShiftImmediate(u16 instruction) {
    u32* regs = Machine.Cpu.Regs;
    const u32 amount = (instruction >> 6) & 31;
    const u32 value = regs[(instruction >> 3) & 7];
    Charge(CodeS16());
    // LSL #0 is how MOVS Rd, Rs between low registers is encoded, the most frequent THUMB
    // instruction in compiled code: it leaves C alone.
    if (Type == alu::kLsl && amount == 0) {
        regs[instruction & 7] = value;
        alu::SetNZ(value);
        return;
    }
    u32 carry = CarryFlag();
    const u32 result = alu::ShiftByImmediate<Type>(value, amount, carry);
    regs[instruction & 7] = result;
    alu::SetNZC(result, carry);
}

// ADD/SUB Rd, Rs, Rn and ADD/SUB Rd, Rs, #imm3.
template <bool kImmediate, bool kSubtract> void ThumbAddSubtract(u16 instruction) {
    u32* regs = Machine.Cpu.Regs;
    const u32 field = (instruction >> 6) & 7;
    const u32 operand = kImmediate ? field : regs[field];
    const u32 source = regs[(instruction >> 3) & 7];
    regs[instruction & 7] =
        kSubtract ? alu::SubWithFlags(source, operand, 1) : alu::AddWithFlags(source, operand, 0);
    Charge(CodeS16());
}

enum ThumbImmediateOp : u32 { kThumbMov = 0, kThumbCmp = 1, kThumbAdd = 2, kThumbSub = 3 };

// MOV, CMP, ADD, SUB Rd, #imm8. Rd (bits 10-8) is part of the table slot, so each Rd has a
// handler of its own: these are among the most frequent instructions.
template <u32 Op, u32 kRd> void ThumbImmediate(u16 instruction) {
    u32& rd = Machine.Cpu.Regs[kRd];
    const u32 immediate = instruction & 0xFF;
    if constexpr (Op == kThumbMov) {
        rd = immediate;
        alu::SetNZ(immediate);
    } else if constexpr (Op == kThumbCmp) {
        alu::SubWithFlags(rd, immediate, 1);
    } else if constexpr (Op == kThumbAdd) {
        rd = alu::AddWithFlags(rd, immediate, 0);
    } else {
        rd = alu::SubWithFlags(rd, immediate, 1);
    }
    Charge(CodeS16());
}

// ADD Rd, PC, #imm8*4 (PC reads A+4 with bit 1 cleared) and ADD Rd, SP, #imm8*4; no flags.
template <bool kFromSp> void ThumbAddress(u16 instruction) {
    u32* regs = Machine.Cpu.Regs;
    const u32 base = kFromSp ? regs[13] : (regs[15] + 2) & ~2u;
    regs[(instruction >> 8) & 7] = base + (instruction & 0xFF) * 4;
    Charge(CodeS16());
}

// ADD SP, #imm7*4 and SUB SP, #imm7*4.
template <bool kSubtract> void ThumbAdjustSp(u16 instruction) {
    const u32 offset = (instruction & 0x7F) * 4;
    u32& sp = Machine.Cpu.Regs[13];
    sp = kSubtract ? sp - offset : sp + offset;
    Charge(CodeS16());
}
