// ARM halfword and signed transfers: LDRH, STRH, LDRSB, LDRSH (ArmExtensionTable columns 1-3).
// Row = bits 24-20 (P, U, immediate offset, W, L), Column = bits 6-5 (1 H, 2 SB, 3 SH).
#pragma once

#include "cpu/cpu.h"
#include "cpu/transfer_common.h"

namespace halfword_transfer {

template <bool kImmediate> inline u32 Offset(u32 instruction, u32 pcOffset) {
    if constexpr (kImmediate) {
        return ((instruction >> 4) & 0xF0) | (instruction & 0xF);
    } else {
        return ReadReg(instruction & 15, pcOffset);
    }
}

template <u32 Column> inline u32 Load(u32 address) {
    if constexpr (Column == 1) {
        return BusRead16(address); // odd addresses are not rotated in ARM state
    } else if constexpr (Column == 2) {
        return static_cast<u32>(static_cast<i32>(static_cast<i8>(BusRead8(address))));
    } else {
        return static_cast<u32>(static_cast<i32>(static_cast<i16>(BusRead16(address))));
    }
}

} // namespace halfword_transfer

template <u32 Row, u32 Column> void ArmHalfwordTransfer(u32 instruction) {
    static_assert(Row < 32 && Column >= 1 && Column <= 3);
    constexpr bool kPreIndex = (Row & 0x10) != 0;
    constexpr bool kUp = (Row & 0x08) != 0;
    constexpr bool kImmediate = (Row & 0x04) != 0;
    constexpr bool kWriteBack = (Row & 0x02) != 0; // post-indexed forms always write back
    constexpr bool kLoad = (Row & 0x01) != 0;
    // Three load slots are charged differently from the rest.
    constexpr bool kBaseRegionCharge = Column == 1 && (Row == 0x13 || Row == 0x1F);
    constexpr bool kDoubleDataCharge = Column == 2 && Row == 0x1F;

    // Stores with the signed columns are reserved: their slots hold DoNothing instead.
    static_assert(kLoad || Column == 1);
    u32* regs = Machine.Cpu.Regs;
    const u32 rn = (instruction >> 16) & 15;
    const u32 rd = (instruction >> 12) & 15;
    const auto offset = [instruction](u32 pcOffset) {
        return halfword_transfer::Offset<kImmediate>(instruction, pcOffset);
    };

    const u32 address = transfer::AddressAndCharge<kPreIndex, kUp>(rn, offset, [](u32 code, u32 data) {
        if constexpr (kLoad) {
            const i32 dataCost = Cost(kBaseRegionCharge ? N32 : N16, data);
            return 1 + Cost(S32, code) + (kDoubleDataCharge ? 2 * dataCost : dataCost);
        } else {
            return Cost(N32, code) + Cost(N16, data);
        }
    });
    u32 loaded = 0;
    if constexpr (kLoad) {
        loaded = halfword_transfer::Load<Column>(address);
        regs[rd] = loaded;
        if constexpr (kBaseRegionCharge) {
            Charge(Cost(N16, regs[rn])); // the base register as it stands after the load
        }
    } else {
        BusWrite16(address, static_cast<u16>(regs[rd] + (rd == 15 ? 8 : 0)));
    }
    transfer::WriteBackAndJump<kPreIndex, kUp, kWriteBack, kLoad>(rn, rd, address, loaded, offset);
}
