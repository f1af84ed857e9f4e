// The decode tables. ArmTable is built from a sparse list of slot ranges that reads like the
// encoding map and is checked at compile time to claim every slot exactly once; the condition
// gates, the extension table and the shifter table are constant data.
#include "cpu/decode_tables.h"

#include "cpu/arm_block_transfer.h"
#include "cpu/arm_branch.h"
#include "cpu/arm_data_processing.h"
#include "cpu/arm_halfword_transfer.h"
#include "cpu/arm_multiply.h"
#include "cpu/arm_single_transfer.h"
#include "cpu/arm_status_transfer.h"
#include "cpu/conditions.h"
#include "cpu/shifter.h"
#include "cpu/thumb_table.h"

#include <array>
#include <utility>

void IgnoreUndefined(u32) {
    Charge(4);
}
void IgnoreUndefined(u16) {
    Charge(4);
}
void DoNothing(u32) {
    ChargeFreeInstruction();
}
void DoNothing(u16) {
    ChargeFreeInstruction();
}

namespace {

constexpr ArmHandler kArmUndefined = IgnoreUndefined;
constexpr ArmHandler kArmNothing = DoNothing;

void ArmSoftwareInterrupt(u32) {
    EnterSwi(false);
}

// --- Condition gates ---

template <u32 Condition> void ConditionGate(u32 instruction) {
    if (ConditionHolds<Condition>(Machine.Cpu.Cpsr)) {
        ArmTable[(instruction >> 20) & 0xFF](instruction);
    } else {
        Charge(1);
    }
}

template <std::size_t... C>
constexpr std::array<ArmHandler, 16> MakeConditionTable(std::index_sequence<C...>) {
    return {&ConditionGate<C>..., kArmNothing}; // NV: never, at no cost
}

// --- ArmExtensionTable ---

template <u32 Row, u32 Column> constexpr ArmHandler ExtensionEntry() {
    if constexpr (Column == 0) {
        if constexpr (Row <= 0x03 || (Row >= 0x08 && Row <= 0x0F)) {
            return &ArmMultiply<Row>;
        } else if constexpr (Row == 0x10 || Row == 0x14) {
            return &ArmSwap<Row == 0x14>;
        } else {
            return kArmNothing;
        }
    } else {
        constexpr bool kLoad = Row & 0x01;
        constexpr bool kPreIndexed = Row & 0x10;
        if constexpr (!kLoad && Column != 1) {
            return kArmNothing; // there are no signed stores
        } else if constexpr (!kPreIndexed) {
            return &ArmHalfwordTransfer<Row & ~0x02u, Column>; // post-indexing always writes back
        } else {
            return &ArmHalfwordTransfer<Row, Column>;
        }
    }
}

template <std::size_t... E>
constexpr std::array<std::array<ArmHandler, 4>, 32> MakeExtensionTable(std::index_sequence<E...>) {
    std::array<std::array<ArmHandler, 4>, 32> table{};
    ((table[E / 4][E % 4] = ExtensionEntry<E / 4, E % 4>()), ...);
    return table;
}

// --- ArmTable declarations ---

// Slots First-Last with their handlers and the run loop's handlers, both by slot index.
struct ArmSlots {
    u32 First;
    u32 Last;
    ArmHandler (*HandlerFor)(u32 index);
    ArmLoopHandler (*LoopHandlerFor)(u32 index);
};

// The run loop's handler for a handler of which the loop cannot tell what it touched.
template <ArmHandler Handler> [[gnu::flatten]] bool LooksAfter(u32 instruction) {
    Handler(instruction);
    return true;
}

template <ArmHandler Handler> constexpr ArmSlots Same(u32 first, u32 last) {
    return {first, last, [](u32) { return Handler; },
            [](u32) -> ArmLoopHandler { return &LooksAfter<Handler>; }};
}

// The loop handler of a family slot: its own when it has one.
template <class Slot> constexpr ArmLoopHandler LoopHandlerOf() {
    if constexpr (requires { Slot::kLoopHandler; }) {
        return Slot::kLoopHandler;
    } else {
        return &LooksAfter<Slot::kHandler>;
    }
}

// One handler per slot from a family template, Slot<Index>::kHandler, for slots First-Last.
template <template <u32> class Slot, u32 First, std::size_t... I>
constexpr std::array<ArmHandler, sizeof...(I)> FamilyArray(std::index_sequence<I...>) {
    return {Slot<First + I>::kHandler...};
}
template <template <u32> class Slot, u32 First, std::size_t... I>
constexpr std::array<ArmLoopHandler, sizeof...(I)> FamilyLoopArray(std::index_sequence<I...>) {
    return {LoopHandlerOf<Slot<First + I>>()...};
}

template <template <u32> class Slot, u32 First, u32 Last> ArmHandler PerSlot(u32 index) {
    static constexpr auto kHandlers = FamilyArray<Slot, First>(std::make_index_sequence<Last - First + 1>{});
    return kHandlers[index - First];
}
template <template <u32> class Slot, u32 First, u32 Last> ArmLoopHandler PerSlotLoop(u32 index) {
    static constexpr auto kHandlers =
        FamilyLoopArray<Slot, First>(std::make_index_sequence<Last - First + 1>{});
    return kHandlers[index - First];
}

// Slots first-last of a family that spans slots First-Last.
template <template <u32> class Slot, u32 First, u32 Last>
constexpr ArmSlots Family(u32 first = First, u32 last = Last) {
    return {first, last, PerSlot<Slot, First, Last>, PerSlotLoop<Slot, First, Last>};
}

template <u32 Index> struct DataProcessingSlot {
    static constexpr ArmHandler kHandler = &ArmDataProcessing<Index>;
    static constexpr ArmLoopHandler kLoopHandler = &ArmDataProcessingInLoop<Index>;
};
template <u32 Index> struct SingleTransferSlot {
    // Post-indexed transfers always write back: the W bit selects the same handler.
    static constexpr ArmHandler kHandler = &ArmSingleTransfer < (Index & 0x10) ? Index : (Index & ~0x02u) > ;
};
template <u32 Index> struct BlockTransferSlot {
    static constexpr ArmHandler kHandler = &ArmBlockTransfer<Index>;
};

constexpr auto DataProcessing = Family<DataProcessingSlot, 0x00, 0x3F>;

constexpr ArmSlots kArmSlots[] = {
    DataProcessing(0x00, 0x0F),
    Same<&ArmStatusTransfer<0x10>>(0x10, 0x10), // MRS from CPSR
    DataProcessing(0x11, 0x11),
    Same<&ArmStatusTransfer<0x12>>(0x12, 0x12), // BX, MSR to CPSR
    DataProcessing(0x13, 0x13),
    Same<&ArmStatusTransfer<0x14>>(0x14, 0x14), // MRS from SPSR
    DataProcessing(0x15, 0x15),
    Same<&ArmStatusTransfer<0x16>>(0x16, 0x16), // MSR to SPSR
    DataProcessing(0x17, 0x31),                 // 0x30: TST without carry-out
    Same<&ArmStatusTransfer<0x32>>(0x32, 0x32), // MSR to CPSR, immediate
    DataProcessing(0x33, 0x33),
    Same<&ArmCmpImmediateWithoutS>(0x34, 0x34),
    DataProcessing(0x35, 0x35),
    Same<&ArmStatusTransfer<0x36>>(0x36, 0x36), // MSR to SPSR, immediate
    DataProcessing(0x37, 0x3F),
    Family<SingleTransferSlot, 0x40, 0x7F>(),
    Family<BlockTransferSlot, 0x80, 0x9F>(),
    Same<&ArmBranch<false>>(0xA0, 0xAF),
    Same<&ArmBranch<true>>(0xB0, 0xBF),
    Same<kArmUndefined>(0xC0, 0xEF), // coprocessor space
    Same<&ArmSoftwareInterrupt>(0xF0, 0xFF),
};

template <std::size_t N> constexpr bool ClaimsEverySlotOnce(const ArmSlots (&slots)[N], u32 size) {
    std::array<u32, 256> claims{};
    for (const ArmSlots& range : slots) {
        if (range.First > range.Last || range.Last >= size) {
            return false;
        }
        for (u32 i = range.First; i <= range.Last; ++i) {
            if (claims[i]++ != 0) {
                return false;
            }
        }
    }
    for (u32 i = 0; i < size; ++i) {
        if (claims[i] != 1) {
            return false;
        }
    }
    return true;
}

static_assert(ClaimsEverySlotOnce(kArmSlots, 256), "every ArmTable slot must be declared exactly once");

template <std::size_t... E>
constexpr std::array<ShifterRoutine, 16> MakeShifterTable(std::index_sequence<E...>) {
    return {&ShifterOperand<E>...};
}

} // namespace

constexpr std::array<ArmHandler, 16> ArmConditionTable = MakeConditionTable(std::make_index_sequence<15>{});
constexpr std::array<std::array<ArmHandler, 4>, 32> ArmExtensionTable =
    MakeExtensionTable(std::make_index_sequence<128>{});
constexpr std::array<ShifterRoutine, 16> ShifterTable = MakeShifterTable(std::make_index_sequence<16>{});
ArmHandler ArmTable[256];
ArmLoopHandler ArmLoopTable[256];
ThumbHandler ThumbTable[512];
ThumbLoopHandler ThumbLoopTable[512];

void BuildDecodeTables() {
    for (const ArmSlots& range : kArmSlots) {
        for (u32 i = range.First; i <= range.Last; ++i) {
            ArmTable[i] = range.HandlerFor(i);
            ArmLoopTable[i] = range.LoopHandlerFor(i);
        }
    }
    FillThumbTable(); // claims every slot: checked when it is compiled
}
