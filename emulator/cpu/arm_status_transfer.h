// ARM status transfers and BX: MRS, MSR to CPSR or SPSR from a register or an immediate
// (ArmTable 0x10, 0x12, 0x14, 0x16, 0x32, 0x36); BX shares slot 0x12 with MSR.
#pragma once

#include "cpu/cpu.h"
#include "cpu/cpu_internal.h"
#include "cpu/decode_tables.h"

#include <bit>

namespace status_transfer {

// Bits 19-16 select the control, extension, status and flags bytes.
inline u32 FieldMask(u32 instruction) {
    u32 fields = (instruction >> 16) & 15;
    return (fields & 1 ? 0x000000FFu : 0) | (fields & 2 ? 0x0000FF00u : 0) | (fields & 4 ? 0x00FF0000u : 0) |
           (fields & 8 ? 0xFF000000u : 0);
}

template <bool Immediate> inline u32 Source(u32 instruction) {
    if constexpr (Immediate) {
        return std::rotr(instruction & 0xFF, static_cast<int>((instruction >> 7) & 30));
    } else {
        return Machine.Cpu.Regs[instruction & 15];
    }
}

} // namespace status_transfer

// BX Rm: the state follows bit 0 of the target.
void ArmBranchExchange(u32 instruction);

template <bool Immediate> void ArmMsrToCpsr(u32 instruction) {
    using namespace status_transfer;
    CpuState& cpu = Machine.Cpu;
    Charge(CodeS32());
    // User mode can change the flags only, whatever the field bits ask for.
    u32 mask = CpsrMode() == kModeUser ? 0xFF000000u : FieldMask(instruction);
    u32 source = Source<Immediate>(instruction);
    if (mask & 0xFF) {
        LeaveMode(cpu.Cpsr);
        EnterMode(source);
        source = Source<Immediate>(instruction); // a banked source register is read from the new bank
    }
    u32 oldCpsr = cpu.Cpsr;
    u32 newCpsr = (source & mask) | (oldCpsr & ~mask);
    cpu.Cpsr = newCpsr;
    // T written here does not switch the executor: execution goes on in ARM state.
    TakeIrqIfUnmasked(oldCpsr, newCpsr);
}

template <bool Immediate> void ArmMsrToSpsr(u32 instruction) {
    Charge(CodeS32());
    u32 mode = CpsrMode();
    if (mode == kModeUser || mode == kModeSystem) {
        return;
    }
    u32 mask = status_transfer::FieldMask(instruction);
    u32* spsr = Machine.Cpu.CurrentSpsr;
    *spsr = (status_transfer::Source<Immediate>(instruction) & mask) | (*spsr & ~mask);
}

// The status-transfer slots: Index is the ArmTable slot.
template <u32 Index> void ArmStatusTransfer(u32 instruction) {
    constexpr bool kImmediate = (Index & 0x20) != 0;
    constexpr bool kSpsr = (Index & 0x04) != 0;
    constexpr bool kWrite = (Index & 0x02) != 0;
    static_assert(kWrite || !kImmediate, "no immediate MRS slot");
    if constexpr (!kImmediate) {
        if (DispatchedToExtension<Index & 0x1F>(instruction)) {
            return;
        }
    }
    if constexpr (!kWrite) {
        CpuState& cpu = Machine.Cpu;
        Charge(CodeS32());
        u32 mask = status_transfer::FieldMask(instruction);
        u32 source = kSpsr ? *cpu.CurrentSpsr : cpu.Cpsr;
        u32& rd = cpu.Regs[(instruction >> 12) & 15];
        rd = (rd & ~mask) | (source & mask);
    } else if constexpr (kSpsr) {
        ArmMsrToSpsr<kImmediate>(instruction);
    } else {
        if constexpr (!kImmediate) {
            if ((instruction & 0xF0) == 0x10) {
                ArmBranchExchange(instruction);
                return;
            }
        }
        ArmMsrToCpsr<kImmediate>(instruction);
    }
}
