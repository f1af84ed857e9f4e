// The second operand of register-operand instructions: ShifterTable's sixteen routines, one
// template instantiated per entry (bits 6-4 of the instruction, plus 8 for carry-out).
#pragma once

#include "cpu/alu.h"

#include <utility>

template <u32 Entry> [[gnu::always_inline]] inline u32 ShifterOperand(u32 instruction) {
    constexpr u32 kType = (Entry >> 1) & 3;
    constexpr bool kByRegister = Entry & 1;
    constexpr bool kSetsCarry = Entry & 8;
    CpuState& cpu = Machine.Cpu;
    u32 carry = CarryFlag();
    u32 result;
    if constexpr (kByRegister) {
        // The register shift takes an extra cycle, during which the PC has moved on (A+12).
        cpu.Regs[15] += 4;
        Charge(1);
        u32 amount = cpu.Regs[(instruction >> 8) & 15] & 0xFF;
        result = alu::ShiftByRegister<kType>(cpu.Regs[instruction & 15], amount, carry);
    } else {
        result = alu::ShiftByImmediate<kType>(cpu.Regs[instruction & 15], (instruction >> 7) & 31, carry);
    }
    if constexpr (kSetsCarry) {
        cpu.Cpsr = (cpu.Cpsr & ~kFlagC) | (carry << 29);
    }
    return result;
}

// ShifterTable entry (bits 6-4) + 8 * kSetsCarry, expanded in the caller: one jump into
// inlined code instead of an indirect call on every register operand.
template <u32 kBase, std::size_t... E>
[[gnu::always_inline]] inline u32 ShiftedOperandOf(u32 entry, u32 instruction, std::index_sequence<E...>) {
    u32 result = 0;
    (void)((entry == E && (result = ShifterOperand<kBase + E>(instruction), true)) || ...);
    return result;
}

template <bool kSetsCarry> [[gnu::always_inline]] inline u32 ShiftedOperand(u32 instruction) {
    constexpr u32 kBase = kSetsCarry ? 8 : 0;
    // LSL #0, the plain register, is the common case: Rm as it is, C unchanged.
    if ((instruction & 0xFF0) == 0) [[likely]] {
        return Machine.Cpu.Regs[instruction & 15];
    }
    return ShiftedOperandOf<kBase>((instruction >> 4) & 7, instruction, std::make_index_sequence<8>{});
}
