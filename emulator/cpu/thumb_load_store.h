// THUMB single loads and stores (ThumbTable 0x090-0x13F): PC- and SP-relative, register offset
// and immediate offset forms. The slot fixes the access and the addressing form.
#pragma once

#include "cpu/transfer_common.h"

// Register-offset slots 0x0A0-0x0BF in the order of bits 11-9.
enum ThumbAccess : u32 {
    // Bits 11-9 index this list, and IsLoad relies on every load following kStoreByte.
    kStoreWord,
    kStoreHalf,
    kStoreByte,
    kLoadSignedByte,
    kLoadWord,
    kLoadHalf,
    kLoadByte,
    kLoadSignedHalf,
};
// ThumbLoadStore takes Rd from bits 10-8 for every value from kThumbSpRelative on, so the SP- and
// PC-relative forms must stay last.
enum ThumbAddressing : u32 {
    kThumbRegisterOffset,
    kThumbImmediateOffset,
    kThumbSpRelative,
    kThumbPcRelative
};

namespace thumb_transfer {

constexpr bool IsLoad(u32 access) {
    return access >= kLoadSignedByte;
}
constexpr bool IsWord(u32 access) {
    return access == kStoreWord || access == kLoadWord;
}
// Size scales the 5-bit immediate offset: a halfword access with field 3 adds 6.
constexpr u32 Size(u32 access) {
    return IsWord(access)                                                               ? 4
           : (access == kStoreByte || access == kLoadByte || access == kLoadSignedByte) ? 1
                                                                                        : 2;
}

template <u32 Addressing, u32 Access> inline u32 Address(u16 instruction) {
    const u32* regs = Machine.Cpu.Regs;
    if constexpr (Addressing == kThumbRegisterOffset) {
        // Base in bits 5-3 plus offset register in bits 8-6.
        return regs[(instruction >> 3) & 7] + regs[(instruction >> 6) & 7];
    } else if constexpr (Addressing == kThumbImmediateOffset) {
        return regs[(instruction >> 3) & 7] + ((instruction >> 6) & 31) * Size(Access);
    } else if constexpr (Addressing == kThumbSpRelative) {
        return regs[13] + (instruction & 0xFF) * 4;
    } else {
        // With the instruction at 0x08000102, r15 holds 0x08000104; +2 gives 0x08000106, aligned
        // to 0x08000104.
        return ((regs[15] + 2) & ~3u) + (instruction & 0xFF) * 4; // PC reads A+4, word-aligned
    }
}

template <u32 Access> inline u32 Load(u32 address) {
    if constexpr (Access == kLoadWord) {
        return transfer::LoadWordRotated(address);
    } else if constexpr (Access == kLoadHalf) {
        // An odd address rotates the halfword by 8: 0x1234 read at an odd address becomes
        // 0x34000012.
        return std::rotr(static_cast<u32>(BusRead16(address)), 8 * (address & 1));
    } else if constexpr (Access == kLoadByte) {
        return BusRead8(address);
    } else if constexpr (Access == kLoadSignedByte) {
        return static_cast<u32>(static_cast<i32>(static_cast<i8>(BusRead8(address))));
    } else {
        // Signed halfwords are sign-extended from bit 15 with no rotation, whatever the address.
        return static_cast<u32>(static_cast<i32>(static_cast<i16>(BusRead16(address))));
    }
}

} // namespace thumb_transfer

template <u32 Addressing, u32 Access> void ThumbLoadStore(u16 instruction) {
    u32* regs = Machine.Cpu.Regs;
    const u32 rd = Addressing >= kThumbSpRelative ? (instruction >> 8) & 7 : instruction & 7;
    const u32 address = thumb_transfer::Address<Addressing, Access>(instruction);
    // Word accesses are costed on the 32-bit row, halfword and byte accesses on the 16-bit row.
    constexpr AccessRow kDataRow = thumb_transfer::IsWord(Access) ? N32 : N16;
    if constexpr (thumb_transfer::IsLoad(Access)) {
        // A load costs one internal cycle, the sequential fetch and the data access.
        Charge(1 + CodeS16() + Cost(kDataRow, address));
        regs[rd] = thumb_transfer::Load<Access>(address);
    } else {
        // A store costs a nonsequential fetch plus the data access.
        Charge(CodeN16() + Cost(kDataRow, address));
        if constexpr (Access == kStoreWord) {
            BusWrite32(address, regs[rd]);
        } else if constexpr (Access == kStoreHalf) {
            // Halfword and byte stores write only the low 16 or 8 bits of Rd.
            BusWrite16(address, static_cast<u16>(regs[rd]));
        } else {
            BusWrite8(address, static_cast<u8>(regs[rd]));
        }
    }
}
