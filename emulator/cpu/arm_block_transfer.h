// ARM block data transfer: LDM and STM (ArmTable slots 0x80-0x9F). The slot fixes P, U, S,
// W and L; the register list decides the rest (r15 loaded, base in the list).
#pragma once

#include "cpu/cpu.h"
#include "cpu/transfer_common.h"

template <u32 Index> void ArmBlockTransfer(u32 instruction) {
    constexpr bool kPreIndex = (Index & 0x10) != 0;
    constexpr bool kUp = (Index & 0x08) != 0;
    constexpr bool kUserBank = (Index & 0x04) != 0;
    constexpr bool kWriteBack = (Index & 0x02) != 0;
    constexpr bool kLoad = (Index & 0x01) != 0;

    u32* regs = Machine.Cpu.Regs;
    const u32 rn = (instruction >> 16) & 15;
    const u32 list = instruction & 0xFFFF;
    const u32 count = static_cast<u32>(std::popcount(list));
    const u32 base = regs[rn]; // r15 as base reads A+4
    const u32 finalBase = kUp ? base + 4 * count : base - 4 * count;
    const u32 lowest = kUp ? base : finalBase;
    const u32 start = lowest + ((kPreIndex == kUp) ? 4 : 0); // IB and DA start one word up
    const i32 transferCost = transfer::ListCost(lowest, count);
    const bool baseListed = ((list >> rn) & 1) != 0;

    if constexpr (kLoad) {
        Charge(1 + transferCost);
        // Decrementing forms write back before the loads, incrementing ones after.
        if constexpr (kWriteBack && !kUp) {
            if (!baseListed) {
                regs[rn] = finalBase;
            }
        }
        const bool loadsPc = (list & 0x8000) != 0;
        if (kUserBank && !loadsPc) {
            transfer::LoadList(start, list, transfer::UserRegister);
        } else {
            transfer::LoadList(start, list, transfer::LiveRegister);
        }
        if (loadsPc) {
            RefillArmPipeline();
            ChargeArmJump();
        } else {
            Charge(CodeS32());
        }
        if constexpr (kWriteBack && kUp) {
            if (!baseListed) {
                regs[rn] = finalBase;
            }
        }
        if constexpr (kUserBank) {
            if (loadsPc) {
                RestoreCpsrFromSpsr();
            }
        }
    } else if constexpr (kUserBank) {
        // Stores the User registers; never writes back.
        Charge(1 + transferCost + CodeS32());
        const u32 pcValue = regs[15] + 8;
        transfer::StoreList(start, list,
                            [pcValue](u32 r) { return r == 15 ? pcValue : transfer::UserRegister(r); });
    } else {
        Charge(transferCost + CodeN32());
        const u32 pcValue = regs[15] + 8; // r15 is stored as A+12
        // A listed base is stored as the original base when it is the first register stored,
        // as the final base otherwise, in both directions (PUSH {sp, lr} relies on it).
        bool writeBackFirst = false;
        if constexpr (kWriteBack) {
            writeBackFirst = (list & ((1u << rn) - 1)) != 0;
            if (writeBackFirst) {
                regs[rn] = finalBase;
            }
        }
        transfer::StoreList(start, list, [regs, pcValue](u32 r) { return r == 15 ? pcValue : regs[r]; });
        if constexpr (kWriteBack) {
            if (!writeBackFirst) {
                regs[rn] = finalBase;
            }
        }
    }
}
