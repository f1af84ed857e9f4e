// The second operand of register-operand instructions: ShifterTable's sixteen routines, one
// template instantiated per entry (bits 6-4 of the instruction, plus 8 for carry-out).
#pragma once

#include "cpu/alu.h"

#include <utility>

// The operand of ShifterTable entry Entry with r15 reading as its stored value + pcOffset. The
// register shift takes an extra cycle, during which the PC moves on: the caller adds 4 for it.
template <u32 Entry> [[gnu::always_inline]] inline u32 ShiftOperand(u32 instruction, u32 pcOffset) {
    constexpr u32 kType = (Entry >> 1) & 3;
    constexpr bool kByRegister = Entry & 1;
    constexpr bool kSetsCarry = Entry & 8;
    CpuState& cpu = Machine.Cpu;
    u32 carry = CarryFlag();
    u32 result;
    if constexpr (kByRegister) {
        Charge(1);
        u32 amount = ReadReg((instruction >> 8) & 15, pcOffset) & 0xFF;
        result = alu::ShiftByRegister<kType>(ReadReg(instruction & 15, pcOffset), amount, carry);
    } else {
        result =
            alu::ShiftByImmediate<kType>(ReadReg(instruction & 15, pcOffset), (instruction >> 7) & 31, carry);
    }
    if constexpr (kSetsCarry) {
        cpu.Cpsr = (cpu.Cpsr & ~kFlagC) | (carry << 29);
    }
    return result;
}

// A ShifterTable routine, called with r15 at A+8; a register shift leaves it at A+12.
template <u32 Entry> u32 ShifterOperand(u32 instruction) {
    if constexpr ((Entry & 1) != 0) {
        Machine.Cpu.Regs[15] += 4;
    }
    return ShiftOperand<Entry>(instruction, 0);
}

// ShifterTable entry (bits 6-4) + 8 * kSetsCarry, expanded in the caller: one jump into
// inlined code instead of an indirect call on every register operand. r15 reads as its stored
// value + pcOffset, which a register shift moves on by 4 (for the caller's later reads too).
template <u32 kBase, std::size_t... E>
[[gnu::always_inline]] inline u32 ShiftedOperandOf(u32 entry, u32 instruction, u32& pcOffset,
                                                   std::index_sequence<E...>) {
    u32 result = 0;
    (void)((entry == E && (result = ShiftOperand<kBase + E>(instruction, pcOffset += (E & 1) * 4), true)) ||
           ...);
    return result;
}

template <bool kSetsCarry> [[gnu::always_inline]] inline u32 ShiftedOperand(u32 instruction, u32& pcOffset) {
    constexpr u32 kBase = kSetsCarry ? 8 : 0;
    // LSL #0, the plain register, is the common case: Rm as it is, C unchanged.
    if ((instruction & 0xFF0) == 0) [[likely]] {
        return ReadReg(instruction & 15, pcOffset);
    }
    return ShiftedOperandOf<kBase>((instruction >> 4) & 7, instruction, pcOffset,
                                   std::make_index_sequence<8>{});
}
