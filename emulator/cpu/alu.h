// Flag arithmetic of the ARM and THUMB ALUs: N and Z, add and subtract with carry and
// overflow, and the barrel shifter with its carry-out. Shared by both instruction sets.
#pragma once

#include "cpu/cpu_internal.h"

namespace alu {

enum ShiftType : u32 { kLsl = 0, kLsr = 1, kAsr = 2, kRor = 3 };

inline void SetNZ(u32 result) {
    Machine.Cpu.Cpsr =
        (Machine.Cpu.Cpsr & ~(kFlagN | kFlagZ)) | (result & kFlagN) | (result == 0 ? kFlagZ : 0);
}

// N and Z from the result, C from carry (0 or 1); V unchanged.
inline void SetNZC(u32 result, u32 carry) {
    Machine.Cpu.Cpsr = (Machine.Cpu.Cpsr & ~(kFlagN | kFlagZ | kFlagC)) | (result & kFlagN) |
                       (result == 0 ? kFlagZ : 0) | (carry << 29);
}

inline void SetNZCV(u32 result, u32 carry, u32 overflow) {
    Machine.Cpu.Cpsr = (Machine.Cpu.Cpsr & 0x0FFFFFFF) | (result & kFlagN) | (result == 0 ? kFlagZ : 0) |
                       (carry << 29) | (overflow << 28);
}

// a + b + carryIn with flags, from the host's carry and overflow of the two additions. The
// second addition can only carry or overflow when the first did not carry, or overflowed the
// other way, so C is either carry and V the difference of the two overflows.
inline u32 AddWithFlags(u32 a, u32 b, u32 carryIn) {
    u32 r;
    const bool carry = __builtin_add_overflow(a, b, &r) | __builtin_add_overflow(r, carryIn, &r);
    i32 s;
    const bool overflow = __builtin_add_overflow(static_cast<i32>(a), static_cast<i32>(b), &s) ^
                          __builtin_add_overflow(s, static_cast<i32>(carryIn), &s);
    SetNZCV(r, carry, overflow);
    return r;
}

// a - b - (1 - carryIn) with flags; C set means no borrow.
inline u32 SubWithFlags(u32 a, u32 b, u32 carryIn) {
    u32 r;
    const bool borrow = __builtin_sub_overflow(a, b, &r) | __builtin_sub_overflow(r, 1 - carryIn, &r);
    i32 s;
    const bool overflow = __builtin_sub_overflow(static_cast<i32>(a), static_cast<i32>(b), &s) ^
                          __builtin_sub_overflow(s, static_cast<i32>(1 - carryIn), &s);
    SetNZCV(r, !borrow, overflow);
    return r;
}

// Shift by an immediate amount 0-31 as encoded: LSR and ASR #0 mean 32, ROR #0 is RRX.
// carry holds the old C (0 or 1) on entry and the carry-out on return.
template <u32 Type> inline u32 ShiftByImmediate(u32 value, u32 amount, u32& carry) {
    if constexpr (Type == kLsl) {
        if (amount == 0)
            return value;
        carry = (value >> (32 - amount)) & 1;
        return value << amount;
    } else if constexpr (Type == kLsr) {
        if (amount == 0) {
            carry = value >> 31;
            return 0;
        }
        carry = (value >> (amount - 1)) & 1;
        return value >> amount;
    } else if constexpr (Type == kAsr) {
        if (amount == 0) {
            carry = value >> 31;
            return static_cast<u32>(static_cast<i32>(value) >> 31);
        }
        carry = (value >> (amount - 1)) & 1;
        return static_cast<u32>(static_cast<i32>(value) >> amount);
    } else {
        if (amount == 0) {
            u32 result = (carry << 31) | (value >> 1);
            carry = value & 1;
            return result;
        }
        carry = (value >> (amount - 1)) & 1;
        return (value >> amount) | (value << (32 - amount));
    }
}

// Shift by the low byte of a register (0-255); amount 0 leaves value and carry alone.
template <u32 Type> inline u32 ShiftByRegister(u32 value, u32 amount, u32& carry) {
    if (amount == 0)
        return value;
    if constexpr (Type == kLsl) {
        if (amount < 32) {
            carry = (value >> (32 - amount)) & 1;
            return value << amount;
        }
        carry = amount == 32 ? (value & 1) : 0;
        return 0;
    } else if constexpr (Type == kLsr) {
        if (amount < 32) {
            carry = (value >> (amount - 1)) & 1;
            return value >> amount;
        }
        carry = amount == 32 ? (value >> 31) : 0;
        return 0;
    } else if constexpr (Type == kAsr) {
        if (amount < 32) {
            carry = (value >> (amount - 1)) & 1;
            return static_cast<u32>(static_cast<i32>(value) >> amount);
        }
        carry = value >> 31;
        return static_cast<u32>(static_cast<i32>(value) >> 31);
    } else {
        u32 rotate = amount & 31;
        if (rotate == 0) {
            carry = value >> 31;
            return value;
        }
        carry = (value >> (rotate - 1)) & 1;
        return (value >> rotate) | (value << (32 - rotate));
    }
}

} // namespace alu
