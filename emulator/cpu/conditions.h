// The sixteen condition codes of ARM bits 31-28 (and of THUMB conditional branches, bits 11-8)
// evaluated against the N, Z, C, V flags of a status word.
#pragma once

#include "cpu/cpu_internal.h"

#include <array>
#include <utility>

template <u32 Condition> constexpr bool ConditionHolds(u32 cpsr) {
    const bool n = (cpsr & kFlagN) != 0;
    const bool z = (cpsr & kFlagZ) != 0;
    const bool c = (cpsr & kFlagC) != 0;
    const bool v = (cpsr & kFlagV) != 0;
    switch (Condition) {
    case 0x0:
        return z;
    case 0x1:
        return !z;
    case 0x2:
        return c;
    case 0x3:
        return !c;
    case 0x4:
        return n;
    case 0x5:
        return !n;
    case 0x6:
        return v;
    case 0x7:
        return !v;
    case 0x8:
        return c && !z;
    case 0x9:
        return !c || z;
    case 0xA:
        return n == v;
    case 0xB:
        return n != v;
    case 0xC:
        return !z && n == v;
    case 0xD:
        return z || n != v;
    case 0xE:
        return true;
    default:
        return false; // NV
    }
}

// Row c has bit f set when condition c holds for the flags f = Cpsr bits 31-28, so the run
// loop tests a condition with one lookup.
template <u32 Condition> constexpr u16 ConditionPassRow() {
    u16 row = 0;
    for (u32 flags = 0; flags < 16; ++flags) {
        row |= static_cast<u16>(ConditionHolds<Condition>(flags << 28) << flags);
    }
    return row;
}

template <std::size_t... C> constexpr std::array<u16, 16> MakeConditionPasses(std::index_sequence<C...>) {
    return {ConditionPassRow<C>()...};
}

inline constexpr std::array<u16, 16> kConditionPasses = MakeConditionPasses(std::make_index_sequence<16>{});

inline bool ConditionPasses(u32 condition, u32 cpsr) {
    return (kConditionPasses[condition] >> (cpsr >> 28)) & 1;
}
