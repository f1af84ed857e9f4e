// Pieces shared by the ARM and THUMB load and store handlers: rotated word loads, offset
// direction, register-list transfers and the User-bank view used by LDM/STM with S set.
#pragma once

#include "bus/bus.h"
#include "cpu/cpu.h"
#include "cpu/cpu_internal.h"

#include <bit>

namespace transfer {

// A misaligned word load returns the aligned word rotated so the addressed byte is lowest.
inline u32 LoadWordRotated(u32 address) {
    return std::rotr(BusRead32(address), 8 * (address & 3));
}

template <bool kUp> inline u32 ApplyOffset(u32 base, u32 offset) {
    return kUp ? base + offset : base - offset;
}

// Address of a single or halfword transfer, with its cost charged: Rn, the code cost and a
// pre-indexed register offset all see the PC at A+8, while r15 itself stays at A+4 (storing the
// moved PC and back costs more than the register-number tests). offset(pcOffset) reads r15 as
// r15 + pcOffset; cost(code, data) gets A+8 as the code address.
template <bool kPreIndex, bool kUp, typename OffsetFn, typename CostFn>
inline u32 AddressAndCharge(u32 rn, OffsetFn offset, CostFn cost) {
    u32 address = ReadReg(rn, 4);
    if constexpr (kPreIndex) {
        address = ApplyOffset<kUp>(address, offset(4));
    }
    Charge(cost(Machine.Cpu.Regs[15] + 4, address));
    return address;
}

// After the access: post-indexing writes Rn +/- offset back with Rn read again (so it adjusts a
// value just loaded into Rn), pre-indexing with W writes the address; then a load into r15 jumps.
template <bool kPreIndex, bool kUp, bool kWriteBack, bool kLoad, typename OffsetFn>
inline void WriteBackAndJump(u32 rn, u32 rd, u32 address, u32 loaded, OffsetFn offset) {
    u32* regs = Machine.Cpu.Regs;
    if constexpr (!kPreIndex) {
        regs[rn] = ApplyOffset<kUp>(regs[rn], offset(0));
    } else if constexpr (kWriteBack) {
        regs[rn] = address;
    }
    if constexpr (kLoad) {
        if (rd == 15) {
            regs[15] = loaded;
            RefillArmPipeline();
            ChargeArmJump();
        }
    }
}

// Cost of k word transfers starting in the region of lowest: one N32 and k-1 S32 (k may be 0).
inline i32 ListCost(u32 lowest, u32 k) {
    return Cost(N32, lowest) + (static_cast<i32>(k) - 1) * Cost(S32, lowest);
}

// Loads the listed registers in ascending order from ascending words; reg(r) names the target.
template <typename RegisterRef> inline void LoadList(u32 address, u32 list, RegisterRef reg) {
    while (list != 0) {
        reg(static_cast<u32>(std::countr_zero(list))) = BusRead32(address);
        address += 4;
        list &= list - 1;
    }
}

// Stores the listed registers in ascending order; value(r) gives what register r stores.
template <typename RegisterValue> inline void StoreList(u32 address, u32 list, RegisterValue value) {
    while (list != 0) {
        BusWrite32(address, value(static_cast<u32>(std::countr_zero(list))));
        address += 4;
        list &= list - 1;
    }
}

inline u32& LiveRegister(u32 r) {
    return Machine.Cpu.Regs[r];
}
inline u32 LiveValue(u32 r) {
    return Machine.Cpu.Regs[r];
}

// The User-mode register r seen from the current mode: r8-r12 are banked only in FIQ mode,
// r13 and r14 in every mode but User and System.
inline u32& UserRegister(u32 r) {
    CpuState& cpu = Machine.Cpu;
    const u32 mode = cpu.Cpsr & kModeMask;
    if (r >= 8 && r <= 12 && mode == kModeFiq) {
        return cpu.UserBank[r - 8];
    }
    if (r >= 13 && r <= 14 && mode != kModeUser && mode != kModeSystem) {
        return cpu.UserBank[r - 8];
    }
    return cpu.Regs[r];
}

} // namespace transfer
