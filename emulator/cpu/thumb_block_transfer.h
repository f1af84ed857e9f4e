// THUMB PUSH, POP, STMIA and LDMIA (ThumbTable 0x168-0x17B, 0x180-0x19F).
#pragma once

#include "cpu/cpu.h"
#include "cpu/transfer_common.h"

// PUSH {list} and PUSH {list, LR}: SP moves down first, LR lands at the highest address.
template <bool kWithLr> void ThumbPush(u16 instruction) {
    u32& sp = Machine.Cpu.Regs[13];
    const u32 list = (instruction & 0xFF) | (kWithLr ? 1u << 14 : 0);
    const u32 count = static_cast<u32>(std::popcount(list));
    sp -= 4 * count;
    Charge(transfer::ListCost(sp, count) + CodeN16());
    transfer::StoreList(sp, list, transfer::LiveValue);
}

// POP {list} and POP {list, PC}: the PC comes last and stays in THUMB state.
template <bool kWithPc> void ThumbPop(u16 instruction) {
    u32* regs = Machine.Cpu.Regs;
    const u32 list = (instruction & 0xFF) | (kWithPc ? 1u << 15 : 0);
    const u32 count = static_cast<u32>(std::popcount(list));
    const u32 address = regs[13];
    Charge(1 + transfer::ListCost(address, count));
    transfer::LoadList(address, list, transfer::LiveRegister);
    regs[13] = address + 4 * count;
    if constexpr (kWithPc) {
        regs[15] &= ~1u;
        RefillThumbPipeline();
        ChargeThumbJump();
    }
}

// STMIA Rb!, {list}: a listed Rb is stored as the final base when a lower register is listed.
// LDMIA Rb!, {list}: a listed Rb keeps the loaded value.
template <bool kLoad> void ThumbMultiple(u16 instruction) {
    u32* regs = Machine.Cpu.Regs;
    const u32 rb = (instruction >> 8) & 7;
    const u32 list = instruction & 0xFF;
    const u32 count = static_cast<u32>(std::popcount(list));
    const u32 address = regs[rb];
    const u32 finalBase = address + 4 * count;
    if constexpr (kLoad) {
        Charge(1 + transfer::ListCost(address, count));
        transfer::LoadList(address, list, transfer::LiveRegister);
        if (((list >> rb) & 1) == 0) {
            regs[rb] = finalBase;
        }
    } else {
        Charge(transfer::ListCost(address, count) + CodeN16());
        if ((list & ((1u << rb) - 1)) != 0) {
            regs[rb] = finalBase;
        }
        transfer::StoreList(address, list, transfer::LiveValue);
        regs[rb] = finalBase;
    }
}
