// DMA: RunDma only arms a channel; DmaPass moves its units through the bus tables at the
// start of a run slice, charging each unit's bus cost against the slice.
#include "bus/dma.h"

#include "bus/interrupts.h"
#include "bus/io_memory.h"
#include "bus/memory_regions.h"
#include "core/machine_state.h"

#include <algorithm>

namespace {

enum AddressControl : u32 { kIncrement = 0, kDecrement = 1, kFixed = 2, kIncrementReload = 3 };

// Regions of the cartridge ROM (0x08000000-0x0DFFFFFF).
constexpr u32 kFirstRomRegion = 0x8;
constexpr u32 kLastRomRegion = 0xD;

u16 StoredControl(u32 channel) {
    return io::Stored16(DmaControlOffset(channel));
}
u16 StoredCount(u32 channel) {
    return io::Stored16(DmaBase(channel) + 8);
}
u32 SourceControl(u16 control) {
    return (control >> 7) & 3;
}
u32 DestControl(u16 control) {
    return (control >> 5) & 3;
}
bool IsArmed(u32 channel) {
    return Machine.RunFlags & DmaArmedFlag(channel);
}

void Arm(u32 channel, u32 units) {
    Machine.DmaRemaining[channel] = units;
    Machine.RunFlags |= DmaArmedFlag(channel);
}

template <typename T, u32 Control> u32 StepAddress(u32 address) {
    if constexpr (Control == kDecrement) {
        return address - sizeof(T);
    } else if constexpr (Control == kFixed) {
        return address;
    } else {
        return address + sizeof(T);
    }
}

template <typename T> auto ReadHandler(u32 address) {
    if constexpr (sizeof(T) == 4) {
        return Machine.Read32Table[RegionOf(address)];
    } else {
        return Machine.Read16Table[RegionOf(address)];
    }
}

template <typename T> auto WriteHandler(u32 address) {
    if constexpr (sizeof(T) == 4) {
        return Machine.Write32Table[RegionOf(address)];
    } else {
        return Machine.Write16Table[RegionOf(address)];
    }
}

// One burst: units move while the budget lasts. A fixed address has its handler looked
// up once; a moving one per unit, since it may cross into the next region.
template <typename T, u32 SourceCtl, u32 DestCtl>
u32 MoveUnits(u32& source, u32& dest, i32 budget, i32 unitCost) {
    auto read = ReadHandler<T>(source);
    auto write = WriteHandler<T>(dest);
    u32 moved = 0;
    for (; budget > 0; budget -= unitCost) {
        if constexpr (SourceCtl != kFixed) {
            read = ReadHandler<T>(source);
        }
        if constexpr (DestCtl != kFixed) {
            write = WriteHandler<T>(dest);
        }
        write(dest, read(source));
        source = StepAddress<T, SourceCtl>(source);
        dest = StepAddress<T, DestCtl>(dest);
        ++moved;
    }
    return moved;
}

using BurstFn = u32 (*)(u32& source, u32& dest, i32 budget, i32 unitCost);

// Indexed by destination control; control 3 moves like control 0 (the reload is at the end).
template <typename T, u32 SourceCtl>
constexpr BurstFn kByDestControl[4] = {MoveUnits<T, SourceCtl, kIncrement>,
                                       MoveUnits<T, SourceCtl, kDecrement>, MoveUnits<T, SourceCtl, kFixed>,
                                       MoveUnits<T, SourceCtl, kIncrement>};

// [word transfer][source control 0-2][destination control]
constexpr const BurstFn* kBursts[2][3] = {
    {kByDestControl<u16, kIncrement>, kByDestControl<u16, kDecrement>, kByDestControl<u16, kFixed>},
    {kByDestControl<u32, kIncrement>, kByDestControl<u32, kDecrement>, kByDestControl<u32, kFixed>},
};

// Units (of 4 bytes, whatever the width) that fit before the address leaves its region.
u32 UnitsToBoundary(u32 address) {
    u32 boundary = ((address >> 24) + 1) << 24;
    return (boundary - address) >> 2;
}
u32 UnitsAboveRegionStart(u32 address) {
    return (address >> 2) & 0x3FFFFF;
}

u32 SourceLimit(u32 control, u32 source) {
    switch (control) {
    case kIncrement:
        return UnitsToBoundary(source);
    case kDecrement:
        return UnitsAboveRegionStart(source);
    default:
        return 0xFFFFFFFF;
    }
}

u32 DestLimit(u32 control, u32 dest) {
    switch (control) {
    case kDecrement:
        return UnitsAboveRegionStart(dest);
    case kFixed:
        return 0xFFFFFFFF;
    default:
        return UnitsToBoundary(dest);
    }
}

// The sound FIFO channels always move words to a fixed address and repeat.
u16 PassControl(u32 channel) {
    u16 control = StoredControl(channel);
    if ((control & 0x3000) == 0x3000 && (channel == 1 || channel == 2)) {
        control = static_cast<u16>((control & ~0x20) | 0x640);
    }
    return control;
}

bool KeepsEnable(u32 channel, u16 control) {
    bool repeat = control & 0x200;
    switch ((control >> 12) & 3) {
    case 0:
        return false;
    case 1:
    case 2:
        return repeat;
    default: {
        u16 vcount = io::Stored16(0x06);
        return !(channel == 3 && repeat && vcount > 160);
    }
    }
}

void CompleteTransfer(u32 channel, u16 control, u32 dest) {
    Machine.RunFlags &= static_cast<u8>(~DmaArmedFlag(channel));
    Machine.DmaDest[channel] = DestControl(control) == kIncrementReload ? DmaRegisterDest(channel) : dest;
    if (control & 0x4000) {
        RaiseIrq(static_cast<u16>(0x100u << channel));
    }
    if (!KeepsEnable(channel, control)) {
        Machine.IoRegisters[DmaControlOffset(channel) + 1] &= 0x7F;
    }
}

// Ends the slice when the burst left cycles over: the CPU gets none of them.
bool EndSliceIfCyclesLeft() {
    if (Machine.SliceCounter <= 0) {
        return false;
    }
    Machine.SliceCounter -= kDmaMarker;
    return true;
}

// One burst of an armed channel; true when it ended the slice.
bool RunBurst(u32 channel, u16 control) {
    u32 source = Machine.DmaSource[channel];
    u32 dest = Machine.DmaDest[channel];
    u32 sourceCtl = SourceControl(control);
    if (RegionOf(source) >= kFirstRomRegion && RegionOf(source) <= kLastRomRegion) {
        // The cartridge bus only reads sequentially: a ROM source always steps forward.
        sourceCtl = kIncrement;
    }
    if (sourceCtl == kIncrementReload) {
        // A source that cannot step moves nothing; finishing the transfer keeps the
        // machine from retrying it for ever.
        Machine.DmaRemaining[channel] = 0;
        CompleteTransfer(channel, control, dest);
        return EndSliceIfCyclesLeft();
    }
    u32 destCtl = DestControl(control);
    // At least one unit moves even right at a region boundary, so every burst progresses.
    u32 limit = std::max(std::min(SourceLimit(sourceCtl, source), DestLimit(destCtl, dest)), 1u);
    u32 count = std::min(Machine.DmaRemaining[channel], limit);

    bool word = control & 0x400;
    AccessRow row = word ? S32 : S16;
    i32 unitCost = std::max<i32>(
        Machine.AccessCycles[row][RegionOf(dest)] + Machine.AccessCycles[row][RegionOf(source)], 1);
    i32 budget = static_cast<i32>(std::min<i64>(i64{unitCost} * count, Machine.SliceCounter));
    u32 moved = kBursts[word ? 1 : 0][sourceCtl][destCtl](source, dest, budget, unitCost);

    Machine.SliceCounter -= unitCost * static_cast<i32>(moved);
    Machine.DmaRemaining[channel] -= moved;
    Machine.DmaSource[channel] = source;
    bool ended = EndSliceIfCyclesLeft();
    if (Machine.DmaRemaining[channel] != 0) {
        Machine.DmaDest[channel] = dest;
    } else {
        CompleteTransfer(channel, control, dest);
    }
    return ended;
}

} // namespace

void RunDma(u32 code) {
    u32 channel = code & 3;
    if (IsArmed(channel)) {
        return; // the second trigger is lost
    }
    switch (code) {
    case 0:
    case 1:
    case 2: {
        u32 units = StoredCount(channel) & 0x3FFF;
        Arm(channel, units ? units : 0x4000);
        break;
    }
    case 3: {
        u32 units = StoredCount(channel);
        Arm(channel, units ? units : 0x10000);
        break;
    }
    case 5:
    case 6:
        Arm(channel, 4); // a sound FIFO refill
        break;
    default:
        break;
    }
    EndSliceAfterInstruction();
}

void DmaPass() {
    if (Machine.SliceCounter < kDmaMarkerThreshold) {
        Machine.SliceCounter += kDmaMarker;
    }
    for (u32 channel = 0; channel < 4; ++channel) {
        if (Machine.SliceCounter <= 0) {
            return;
        }
        if (!IsArmed(channel)) {
            continue;
        }
        u16 control = PassControl(channel);
        while (IsArmed(channel) && Machine.SliceCounter > 0) {
            if (RunBurst(channel, control)) {
                return; // no further channel is served in this slice
            }
        }
    }
}
