// ARM single data transfer: LDR, STR, LDRB, STRB (ArmTable slots 0x40-0x7F). The slot fixes
// I, P, U, B, W and L, so each instantiation is straight-line code for one addressing form.
#pragma once

#include "cpu/cpu.h"
#include "cpu/decode_tables.h"
#include "cpu/shifter.h"
#include "cpu/transfer_common.h"

namespace single_transfer {

// The 12-bit immediate, or Rm shifted by an immediate through the flag-free shifter entries
// 0, 2, 4, 6 (RRX reads C, no flag changes), expanded inline.
template <bool kRegisterOffset> inline u32 Offset(u32 instruction, u32 pcOffset) {
    if constexpr (kRegisterOffset) {
        return ShiftedOperandOf<0>((instruction >> 4) & 6, instruction, pcOffset,
                                   std::index_sequence<0, 2, 4, 6>{});
    } else {
        return instruction & 0xFFF;
    }
}

} // namespace single_transfer

template <u32 Index> void ArmSingleTransfer(u32 instruction) {
    constexpr bool kRegisterOffset = (Index & 0x20) != 0;
    constexpr bool kPreIndex = (Index & 0x10) != 0;
    constexpr bool kUp = (Index & 0x08) != 0;
    constexpr bool kByte = (Index & 0x04) != 0;
    constexpr bool kWriteBack = (Index & 0x02) != 0; // post-indexed forms always write back
    constexpr bool kLoad = (Index & 0x01) != 0;
    // The two pre-indexed immediate STRB forms without write-back are charged as word stores.
    constexpr AccessRow kDataRow = (!kByte || Index == 0x54 || Index == 0x5C) ? N32 : N16;

    u32* regs = Machine.Cpu.Regs;
    const u32 rn = (instruction >> 16) & 15;
    const u32 rd = (instruction >> 12) & 15;
    const auto offset = [instruction](u32 pcOffset) {
        return single_transfer::Offset<kRegisterOffset>(instruction, pcOffset);
    };

    const u32 address = transfer::AddressAndCharge<kPreIndex, kUp>(rn, offset, [](u32 code, u32 data) {
        return (kLoad ? 1 + Cost(S32, code) : Cost(N32, code)) + Cost(kDataRow, data);
    });
    u32 loaded = 0;
    if constexpr (kLoad) {
        loaded = kByte ? BusRead8(address) : transfer::LoadWordRotated(address);
        regs[rd] = loaded;
    } else {
        const u32 value = regs[rd] + (rd == 15 ? 8 : 0); // r15 is stored as A+12
        if constexpr (kByte) {
            BusWrite8(address, static_cast<u8>(value));
        } else {
            BusWrite32(address, value);
        }
    }
    transfer::WriteBackAndJump<kPreIndex, kUp, kWriteBack, kLoad>(rn, rd, address, loaded, offset);
}
