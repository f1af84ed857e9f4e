// The sixteen condition codes of ARM bits 31-28 (and of THUMB conditional branches, bits 11-8)
// evaluated against the N, Z, C, V flags of a status word.
#pragma once

#include "cpu/cpu_internal.h"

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
