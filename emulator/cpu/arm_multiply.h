// ARM multiplies and swaps: column 0 of ArmExtensionTable (MUL, MLA, the long forms, SWP, SWPB).
#pragma once

#include "cpu/alu.h"
#include "cpu/transfer_common.h"

#include <bit>

namespace multiply {

// Multiplier cycles from the value of Rs: the array stops early on sign (or zero) bytes.
inline i32 SignedCycles(u32 rs) {
    i32 cycles = 1;
    for (u32 shift = 8; shift < 32; shift += 8, ++cycles) {
        u32 top = static_cast<u32>(static_cast<i32>(rs) >> shift);
        if (top == 0 || top == 0xFFFFFFFF) {
            return cycles;
        }
    }
    return 4;
}

inline i32 UnsignedCycles(u32 rs) {
    return rs < 0x100 ? 1 : rs < 0x10000 ? 2 : rs < 0x1000000 ? 3 : 4;
}

} // namespace multiply

// Rows 0x00-0x03 (MUL, MULS, MLA, MLAS) and 0x08-0x0F (UMULL ... SMLALS): bit 0 = S,
// bit 1 = accumulate, bit 2 = signed (long forms), bit 3 = long.
template <u32 Row> void ArmMultiply(u32 instruction) {
    constexpr bool kS = Row & 1;
    constexpr bool kAccumulate = Row & 2;
    constexpr bool kSigned = Row & 4;
    constexpr bool kLong = Row & 8;
    CpuState& cpu = Machine.Cpu;
    u32* regs = cpu.Regs;
    u32 rm = regs[instruction & 15];
    u32 rs = regs[(instruction >> 8) & 15];
    u32 rdHi = (instruction >> 16) & 15;
    u32 rdLo = (instruction >> 12) & 15;
    if constexpr (!kLong) {
        u32 result = rm * rs;
        if constexpr (kAccumulate) {
            result += regs[rdLo]; // the accumulator Rn sits where RdLo does in the long forms
        }
        // MLAS is one cycle cheaper than MLA, as the hardware tables have it.
        Charge(CodeS32() + multiply::SignedCycles(rs) + (kAccumulate && !kS ? 1 : 0));
        regs[rdHi] = result;
        if constexpr (kS) {
            alu::SetNZ(result);
        }
    } else {
        u64 product;
        if constexpr (kSigned) {
            product = static_cast<u64>(static_cast<i64>(static_cast<i32>(rm)) * static_cast<i32>(rs));
        } else {
            product = static_cast<u64>(rm) * rs;
        }
        if constexpr (kAccumulate) {
            product += (static_cast<u64>(regs[rdHi]) << 32) | regs[rdLo];
        }
        i32 cycles = kSigned ? multiply::SignedCycles(rs) : multiply::UnsignedCycles(rs);
        Charge(CodeS32() + (kAccumulate ? 2 : 1) + cycles);
        regs[rdLo] = static_cast<u32>(product);
        regs[rdHi] = static_cast<u32>(product >> 32);
        if constexpr (kS) {
            cpu.Cpsr = (cpu.Cpsr & ~(kFlagN | kFlagZ)) | (regs[rdHi] & kFlagN) | (product == 0 ? kFlagZ : 0);
        }
    }
}

// Rows 0x10 (SWP) and 0x14 (SWPB).
template <bool Byte> void ArmSwap(u32 instruction) {
    u32* regs = Machine.Cpu.Regs;
    u32 address = regs[(instruction >> 16) & 15];
    u32 value = regs[instruction & 15];
    Charge(1 + CodeN32() + Cost(S16, address) + Cost(N16, address));
    u32 old;
    if constexpr (Byte) {
        old = BusRead8(address);
        BusWrite8(address, static_cast<u8>(value));
    } else {
        old = transfer::LoadWordRotated(address);
        BusWrite32(address, value);
    }
    regs[(instruction >> 12) & 15] = old;
}
