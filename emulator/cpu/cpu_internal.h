// Helpers shared by the instruction handlers: mode numbers, cycle costs by the region of the
// code or of an address, and register reads with the PC offsets the pipeline implies.
#pragma once

#include "bus/handler_types.h"
#include "core/machine_state.h"

constexpr u32 kModeUser = 0x10;
constexpr u32 kModeFiq = 0x11;
constexpr u32 kModeIrq = 0x12;
constexpr u32 kModeSupervisor = 0x13;
constexpr u32 kModeAbort = 0x17;
constexpr u32 kModeUndefined = 0x1B;
constexpr u32 kModeSystem = 0x1F;
constexpr u32 kModeMask = 0x1F;

constexpr u32 kFlagN = 0x80000000;
constexpr u32 kFlagZ = 0x40000000;
constexpr u32 kFlagC = 0x20000000;
constexpr u32 kFlagV = 0x10000000;
constexpr u32 kFlagI = 0x80;
constexpr u32 kFlagF = 0x40;
constexpr u32 kFlagT = 0x20;

// Cost of one access of the given row in the region of an address.
inline i32 Cost(AccessRow row, u32 address) {
    return Machine.AccessCycles[row][RegionOf(address)];
}
// Cost in the region of r15, i.e. of the instruction being executed.
inline i32 CodeCost(AccessRow row) {
    return Cost(row, Machine.Cpu.Regs[15]);
}
inline i32 CodeS32() {
    return CodeCost(S32);
}
inline i32 CodeN32() {
    return CodeCost(N32);
}
inline i32 CodeS16() {
    return CodeCost(S16);
}
inline i32 CodeN16() {
    return CodeCost(N16);
}

inline void Charge(i32 cycles) {
    Machine.SliceCounter -= cycles;
}

// Condition NV, SWI and the reserved encodings cost nothing, so a program that reaches a loop of
// them (a SWI vector of 0xFF bytes ending in another SWI) would never finish its frame. No real
// program runs a million of them in one frame: past that, each costs a cycle.
constexpr u32 kFreeInstructionLimit = 1u << 20;
inline void ChargeFreeInstruction() {
    if (++Machine.FreeInstructions > kFreeInstructionLimit) {
        Charge(1);
    }
}

// Register read while a handler runs (r15 = A+4 in ARM, A+2 in THUMB): r15 reads as its
// stored value plus pcOffset (4 gives A+8 in ARM, A+12 is 8; 2 gives A+4 in THUMB).
inline u32 ReadReg(u32 index, u32 pcOffset) {
    return Machine.Cpu.Regs[index] + (index == 15 ? pcOffset : 0);
}

inline u32 CpsrMode() {
    return Machine.Cpu.Cpsr & kModeMask;
}
inline u32 CarryFlag() {
    return (Machine.Cpu.Cpsr >> 29) & 1;
}

// Charges the refill after a jump in ARM or THUMB state: the first two fetches at the target.
inline void ChargeArmJump() {
    Charge(CodeS32() + CodeN32());
}
inline void ChargeThumbJump() {
    Charge(CodeN16() + CodeS16());
}
