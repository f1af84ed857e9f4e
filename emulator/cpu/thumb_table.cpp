// The THUMB decode table, written as sparse slot ranges that mirror the instruction map.
// A compile-time check makes sure every one of the 512 slots is claimed exactly once.
#include "cpu/thumb_table.h"

#include "cpu/decode_tables.h"
#include "cpu/thumb_alu.h"
#include "cpu/thumb_block_transfer.h"
#include "cpu/thumb_branch.h"
#include "cpu/thumb_high_registers.h"
#include "cpu/thumb_load_store.h"
#include "cpu/thumb_shift_add.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <utility>

namespace {

struct ThumbSlots {
    u32 first;
    u32 last;
    ThumbHandler handler;
    // The handler touches nothing but registers other than r15, the flags and the cycle count:
    // after it the run loop need only look at the count.
    bool registersOnly = false;
};
constexpr bool kRegistersOnly = true;

constexpr ThumbSlots kShiftAndAddSlots[] = {
    {0x000, 0x00F, ThumbShiftImmediate<alu::kLsl>, kRegistersOnly},
    {0x010, 0x01F, ThumbShiftImmediate<alu::kLsr>, kRegistersOnly},
    {0x020, 0x02F, ThumbShiftImmediate<alu::kAsr>, kRegistersOnly},
    {0x030, 0x033, ThumbAddSubtract<false, false>, kRegistersOnly},
    {0x034, 0x037, ThumbAddSubtract<false, true>, kRegistersOnly},
    {0x038, 0x03B, ThumbAddSubtract<true, false>, kRegistersOnly},
    {0x03C, 0x03F, ThumbAddSubtract<true, true>, kRegistersOnly},
};

// MOV, CMP, ADD, SUB Rd, #imm8 (0x040-0x07F): two slots per Rd, one handler each.
template <u32 Op, std::size_t... Rd>
constexpr std::array<ThumbSlots, 8> ImmediateSlots(std::index_sequence<Rd...>) {
    constexpr u32 kFirst = 0x040 + Op * 0x10;
    return {ThumbSlots{kFirst + Rd * 2, kFirst + Rd * 2 + 1, ThumbImmediate<Op, Rd>, kRegistersOnly}...};
}
template <u32 Op> constexpr auto kImmediateSlots = ImmediateSlots<Op>(std::make_index_sequence<8>{});

constexpr ThumbSlots kOtherSlots[] = {
    {0x080, 0x080, ThumbAluPair<0>, kRegistersOnly}, // AND / EOR
    {0x081, 0x081, ThumbAluPair<1>, kRegistersOnly}, // LSL / LSR
    {0x082, 0x082, ThumbAluPair<2>, kRegistersOnly}, // ASR / ADC
    {0x083, 0x083, ThumbAluPair<3>, kRegistersOnly}, // SBC / ROR
    {0x084, 0x084, ThumbAluPair<4>, kRegistersOnly}, // TST / NEG
    {0x085, 0x085, ThumbAluPair<5>, kRegistersOnly}, // CMP / CMN
    {0x086, 0x086, ThumbAluPair<6>, kRegistersOnly}, // ORR / MUL
    {0x087, 0x087, ThumbAluPair<7>, kRegistersOnly}, // BIC / MVN
    {0x088, 0x088, ThumbHighRegister<kHighAdd, false>, kRegistersOnly},
    {0x089, 0x089, ThumbHighRegister<kHighAdd, true>},
    {0x08A, 0x08A, ThumbHighRegister<kHighCmp, false>, kRegistersOnly},
    {0x08B, 0x08B, ThumbHighRegister<kHighCmp, true>, kRegistersOnly},
    {0x08C, 0x08C, ThumbHighRegister<kHighMov, false>, kRegistersOnly},
    {0x08D, 0x08D, ThumbHighRegister<kHighMov, true>},
    {0x08E, 0x08E, ThumbBranchExchange},
    {0x08F, 0x08F, DoNothing},
    {0x090, 0x09F, ThumbLoadStore<kThumbPcRelative, kLoadWord>},
    {0x0A0, 0x0A3, ThumbLoadStore<kThumbRegisterOffset, kStoreWord>},
    {0x0A4, 0x0A7, ThumbLoadStore<kThumbRegisterOffset, kStoreHalf>},
    {0x0A8, 0x0AB, ThumbLoadStore<kThumbRegisterOffset, kStoreByte>},
    {0x0AC, 0x0AF, ThumbLoadStore<kThumbRegisterOffset, kLoadSignedByte>},
    {0x0B0, 0x0B3, ThumbLoadStore<kThumbRegisterOffset, kLoadWord>},
    {0x0B4, 0x0B7, ThumbLoadStore<kThumbRegisterOffset, kLoadHalf>},
    {0x0B8, 0x0BB, ThumbLoadStore<kThumbRegisterOffset, kLoadByte>},
    {0x0BC, 0x0BF, ThumbLoadStore<kThumbRegisterOffset, kLoadSignedHalf>},
    {0x0C0, 0x0CF, ThumbLoadStore<kThumbImmediateOffset, kStoreWord>},
    {0x0D0, 0x0DF, ThumbLoadStore<kThumbImmediateOffset, kLoadWord>},
    {0x0E0, 0x0EF, ThumbLoadStore<kThumbImmediateOffset, kStoreByte>},
    {0x0F0, 0x0FF, ThumbLoadStore<kThumbImmediateOffset, kLoadByte>},
    {0x100, 0x10F, ThumbLoadStore<kThumbImmediateOffset, kStoreHalf>},
    {0x110, 0x11F, ThumbLoadStore<kThumbImmediateOffset, kLoadHalf>},
    {0x120, 0x12F, ThumbLoadStore<kThumbSpRelative, kStoreWord>},
    {0x130, 0x13F, ThumbLoadStore<kThumbSpRelative, kLoadWord>},
    {0x140, 0x14F, ThumbAddress<false>, kRegistersOnly},
    {0x150, 0x15F, ThumbAddress<true>, kRegistersOnly},
    {0x160, 0x160, ThumbAdjustSp<false>, kRegistersOnly},
    {0x161, 0x161, ThumbAdjustSp<true>, kRegistersOnly},
    {0x162, 0x167, IgnoreUndefined},
    {0x168, 0x169, ThumbPush<false>},
    {0x16A, 0x16B, ThumbPush<true>},
    {0x16C, 0x177, IgnoreUndefined},
    {0x178, 0x179, ThumbPop<false>},
    {0x17A, 0x17B, ThumbPop<true>},
    {0x17C, 0x17F, IgnoreUndefined},
    {0x180, 0x18F, ThumbMultiple<false>},
    {0x190, 0x19F, ThumbMultiple<true>},
    {0x1A0, 0x1A1, ThumbConditionalBranch<0x0>}, // BEQ
    {0x1A2, 0x1A3, ThumbConditionalBranch<0x1>}, // BNE
    {0x1A4, 0x1A5, ThumbConditionalBranch<0x2>}, // BCS
    {0x1A6, 0x1A7, ThumbConditionalBranch<0x3>}, // BCC
    {0x1A8, 0x1A9, ThumbConditionalBranch<0x4>}, // BMI
    {0x1AA, 0x1AB, ThumbConditionalBranch<0x5>}, // BPL
    {0x1AC, 0x1AD, ThumbConditionalBranch<0x6>}, // BVS
    {0x1AE, 0x1AF, ThumbConditionalBranch<0x7>}, // BVC
    {0x1B0, 0x1B1, ThumbConditionalBranch<0x8>}, // BHI
    {0x1B2, 0x1B3, ThumbConditionalBranch<0x9>}, // BLS
    {0x1B4, 0x1B5, ThumbConditionalBranch<0xA>}, // BGE
    {0x1B6, 0x1B7, ThumbConditionalBranch<0xB>}, // BLT
    {0x1B8, 0x1B9, ThumbConditionalBranch<0xC>}, // BGT
    {0x1BA, 0x1BB, ThumbConditionalBranch<0xD>}, // BLE
    {0x1BC, 0x1BD, ThumbConditionalBranch<0xE>}, // condition 1110: always
    {0x1BE, 0x1BF, ThumbSoftwareInterrupt},
    {0x1C0, 0x1CF, ThumbBranch},
    {0x1D0, 0x1DF, IgnoreUndefined},
    {0x1E0, 0x1EF, ThumbBranchLinkHigh, kRegistersOnly},
    {0x1F0, 0x1FF, ThumbBranchLinkLow},
};

template <std::size_t... N>
constexpr std::array<ThumbSlots, (N + ...)> Concatenate(const std::array<ThumbSlots, N>&... parts) {
    std::array<ThumbSlots, (N + ...)> all{};
    auto next = all.begin();
    ((next = std::copy(parts.begin(), parts.end(), next)), ...);
    return all;
}

constexpr auto kThumbSlots =
    Concatenate(std::to_array(kShiftAndAddSlots), kImmediateSlots<kThumbMov>, kImmediateSlots<kThumbCmp>,
                kImmediateSlots<kThumbAdd>, kImmediateSlots<kThumbSub>, std::to_array(kOtherSlots));

// Every slot claimed once: the ranges are ascending, contiguous and end at 0x1FF.
constexpr bool ClaimsEverySlotOnce() {
    u32 next = 0;
    for (const ThumbSlots& slots : kThumbSlots) {
        if (slots.first != next || slots.last < slots.first) {
            return false;
        }
        next = slots.last + 1;
    }
    return next == 512;
}
static_assert(ClaimsEverySlotOnce(), "THUMB slot ranges must cover 0x000-0x1FF exactly once");

// The run loop's handler of range R: the range's handler, inlined, answering whether the loop
// must look at more than the next instruction.
template <std::size_t R> [[gnu::flatten]] bool LoopHandler(u16 instruction) {
    constexpr ThumbSlots kSlots = kThumbSlots[R];
    kSlots.handler(instruction);
    return !kSlots.registersOnly || Machine.SliceCounter <= 0;
}

template <std::size_t... R>
constexpr std::array<ThumbLoopHandler, sizeof...(R)> MakeLoopHandlers(std::index_sequence<R...>) {
    return {&LoopHandler<R>...};
}

constexpr auto kLoopHandlers = MakeLoopHandlers(std::make_index_sequence<std::size(kThumbSlots)>{});

} // namespace

void FillThumbTable() {
    for (std::size_t r = 0; r < std::size(kThumbSlots); ++r) {
        for (u32 slot = kThumbSlots[r].first; slot <= kThumbSlots[r].last; ++slot) {
            ThumbTable[slot] = kThumbSlots[r].handler;
            ThumbLoopTable[slot] = kLoopHandlers[r];
        }
    }
}
