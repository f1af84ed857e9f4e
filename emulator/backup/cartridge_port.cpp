// The GPIO port's registers and the region-8 handlers around them. The readable variant of the
// handlers is installed only while the port is readable, so that ordinary ROM reads keep their
// plain handler (and instruction fetches their fast path).
#include "backup/cartridge_port.h"

#include "backup/backup.h"
#include "backup/rtc.h"
#include "bus/memory_regions.h"
#include "core/machine_state.h"

namespace {

constexpr u32 kData = 0xC4;
constexpr u32 kDirection = 0xC6;
constexpr u32 kControl = 0xC8;
constexpr u32 kPortEnd = 0xCA;
constexpr u32 kOffsetMask = 0x00FFFFFF; // the port answers in region 8 only
constexpr u8 kPinMask = 0x0F;

CartridgePortState& Port() {
    return Machine.Backup.Port;
}

u16 RegisterValue(u32 offset) {
    const CartridgePortState& p = Port();
    switch (offset) {
    case kData:
        // Pins the console drives read back as written; the others show the device.
        return static_cast<u16>((p.Data & p.Direction) | (RtcSioLevel() & ~p.Direction & kPinSio));
    case kDirection:
        return p.Direction;
    default:
        return p.Control;
    }
}

bool IsRegister(u32 offset) {
    return offset == kData || offset == kDirection || offset == kControl;
}

void WriteRegister(u32 offset, u16 value) {
    CartridgePortState& p = Port();
    switch (offset) {
    case kData:
        p.Data = value & kPinMask;
        break;
    case kDirection:
        p.Direction = value & kPinMask;
        break;
    default:
        p.Control = value & 1;
        p.Present = p.Present || p.Control;
        InstallCartridgePortReads();
        break;
    }
    const u8 before = p.PinsDriven;
    p.PinsDriven = p.Data & p.Direction;
    if (p.Present && before != p.PinsDriven) {
        RtcPinsChanged(before, p.PinsDriven);
    }
}

template <u32 Mask> u8 PortByte(u32 address) {
    const u32 offset = address & kOffsetMask;
    if (offset >= kData && offset < kPortEnd) {
        return static_cast<u8>(RegisterValue(offset & ~1u) >> ((offset & 1) * 8));
    }
    return Machine.RomView[address & Mask];
}

// A read of region 8 while the port is readable: bytes 0xC4-0xC9 are its registers.
template <u32 Mask, typename T> T PortRead(u32 address) {
    const u32 base = address & ~u32(sizeof(T) - 1);
    const u32 offset = base & kOffsetMask;
    if (offset + sizeof(T) <= kData || offset >= kPortEnd) {
        return bus::CartridgeRead<Mask, T>(address);
    }
    T value = 0;
    for (u32 i = 0; i < sizeof(T); ++i) {
        value = static_cast<T>(value | PortByte<Mask>(base + i) << (8 * i));
    }
    return value;
}

template <u32 Mask> void InstallReads(bool readable) {
    using bus::CartridgeRead;
    Machine.Read8Table[8] = readable ? PortRead<Mask, u8> : CartridgeRead<Mask, u8>;
    Machine.Read16Table[8] = readable ? PortRead<Mask, u16> : CartridgeRead<Mask, u16>;
    Machine.Read32Table[8] = readable ? PortRead<Mask, u32> : CartridgeRead<Mask, u32>;
}

} // namespace

void CartridgePortWrite16(u32 address, u16 value) {
    const u32 offset = address & kOffsetMask & ~1u;
    if (IsRegister(offset)) {
        WriteRegister(offset, value);
        return;
    }
    CartridgeHalfwordWrite(address, value);
}

void CartridgePortWrite32(u32 address, u32 value) {
    const u32 offset = address & kOffsetMask & ~3u;
    if (offset == kData) {
        WriteRegister(kData, static_cast<u16>(value));
        WriteRegister(kDirection, static_cast<u16>(value >> 16));
    } else if (offset == kControl) {
        WriteRegister(kControl, static_cast<u16>(value)); // the upper half is ROM
    }
}

void InstallCartridgePortReads() {
    const bool readable = Port().Control & 1;
    switch (Machine.RomUnits) {
    case 1:
        InstallReads<0x3FFFFF>(readable);
        break;
    case 2:
        InstallReads<0x7FFFFF>(readable);
        break;
    case 4:
        InstallReads<0xFFFFFF>(readable);
        break;
    default:
        InstallReads<0x1FFFFFF>(readable);
        break;
    }
}
