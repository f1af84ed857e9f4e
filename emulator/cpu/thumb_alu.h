// THUMB register ALU operations (ThumbTable 0x080-0x087): each slot holds a pair of
// operations that bit 6 chooses between.
#pragma once

#include "cpu/alu.h"
#include "cpu/arm_multiply.h"

// The order of these values is the operation number: ThumbAluPair<Pair> runs 2 * Pair and 2 * Pair
// + 1, so reordering them changes which instruction each of the slots 0x080-0x087 executes.
enum ThumbAluOp : u32 {
    kAluAnd,
    kAluEor,
    kAluLsl,
    kAluLsr,
    kAluAsr,
    kAluAdc,
    kAluSbc,
    kAluRor,
    kAluTst,
    kAluNeg,
    kAluCmp,
    kAluCmn,
    kAluOrr,
    kAluMul,
    kAluBic,
    kAluMvn,
};

// Rd (bits 2-0) is both first operand and destination, Rs comes from bits 5-3; only r0-r7 are
// reachable, so r15 is never read here.
template <u32 Op> [[gnu::always_inline]] inline void ThumbAluOperation(u16 instruction) {
    u32* regs = Machine.Cpu.Regs;
    u32& rd = regs[instruction & 7];
    const u32 rs = regs[(instruction >> 3) & 7];
    if constexpr (Op == kAluLsl || Op == kAluLsr || Op == kAluAsr || Op == kAluRor) {
        constexpr u32 kType = Op == kAluLsl   ? alu::kLsl
                              : Op == kAluLsr ? alu::kLsr
                              : Op == kAluAsr ? alu::kAsr
                                              : alu::kRor;
        // The current C goes in as the shifter's carry and comes back updated, then SetNZC writes
        // it to the flags.
        u32 carry = CarryFlag();
        rd = alu::ShiftByRegister<kType>(rd, rs & 0xFF, carry);
        alu::SetNZC(rd, carry);
        // One internal cycle on top of the fetch, for shifting by a register amount.
        Charge(CodeS16() + 1);
    } else if constexpr (Op == kAluTst) {
        alu::SetNZ(rd & rs); // TST and NEG are free
    } else if constexpr (Op == kAluNeg) {
        // NEG is 0 - Rs with carry-in 1, so its flags are a subtraction's: Rs = 1 gives 0xFFFFFFFF
        // with C clear.
        rd = alu::SubWithFlags(0, rs, 1);
    } else if constexpr (Op == kAluMul) {
        // The cycle count depends on Rd's old value, so it must be taken before the product
        // overwrites Rd.
        const i32 cycles = multiply::SignedCycles(rd);
        rd = rs * rd;
        alu::SetNZ(rd);
        Charge(CodeS16() + cycles);
    } else {
        if constexpr (Op == kAluAnd) {
            rd &= rs;
            alu::SetNZ(rd);
        } else if constexpr (Op == kAluEor) {
            rd ^= rs;
            alu::SetNZ(rd);
        } else if constexpr (Op == kAluAdc) {
            rd = alu::AddWithFlags(rd, rs, CarryFlag());
        } else if constexpr (Op == kAluSbc) {
            // C is the carry-in, so with C set SBC equals a plain subtract (like CMP's fixed 1)
            // and with C clear it takes one more.
            rd = alu::SubWithFlags(rd, rs, CarryFlag());
        } else if constexpr (Op == kAluCmp) {
            // CMP and CMN keep only the flags; Rd is unchanged.
            alu::SubWithFlags(rd, rs, 1);
        } else if constexpr (Op == kAluCmn) {
            alu::AddWithFlags(rd, rs, 0);
        } else if constexpr (Op == kAluOrr) {
            rd |= rs;
            alu::SetNZ(rd);
        } else if constexpr (Op == kAluBic) {
            rd &= ~rs;
            alu::SetNZ(rd);
        } else {
            rd = ~rs;
            alu::SetNZ(rd);
        }
        // Every operation in this branch costs just the fetch.
        Charge(CodeS16());
    }
}

// Slot 0x080 + Pair: operation 2 * Pair when bit 6 is clear, 2 * Pair + 1 when set.
template <u32 Pair> void ThumbAluPair(u16 instruction) {
    if (instruction & 0x40) {
        ThumbAluOperation<Pair * 2 + 1>(instruction);
    } else {
        ThumbAluOperation<Pair * 2>(instruction);
    }
}
