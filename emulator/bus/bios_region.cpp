// BIOS read protection: only code running in the BIOS reads the image; other code sees
// the last value the bus carried from the BIOS (BiosLatch) or the instruction stream.
#include "bus/bios_region.h"

#include "backup/backup.h"
#include "bus/bus.h"
#include "bus/memory_regions.h"

namespace {

u32 ProgramCounter() {
    return Machine.Cpu.Regs[15];
}
bool InThumb() {
    return (Machine.Cpu.Cpsr & 0x20) != 0;
}
// Offset inside region 0, bits 31-28 ignored as everywhere on the bus.
u32 BiosOffset(u32 address) {
    return address & 0x0FFFFFFF;
}

// The instruction-stream fallback read. When it would land in region 0 again (code
// running in region 0 above the BIOS) it would refer to itself without end; the bus then
// still carries what it last carried from the BIOS.
template <typename T> T StreamRead(u32 fetchAddress, T latchValue) {
    if (RegionOf(fetchAddress) == 0) {
        return latchValue;
    }
    if constexpr (sizeof(T) == 1) {
        return BusRead8(fetchAddress);
    } else if constexpr (sizeof(T) == 2) {
        return BusRead16(fetchAddress);
    } else {
        return BusRead32(fetchAddress);
    }
}

u8 LatchByte(u32 address) {
    return static_cast<u8>(Machine.BiosLatch >> ((address & 3) * 8));
}
u16 LatchHalfword(u32 address) {
    return static_cast<u16>(Machine.BiosLatch >> ((address & 2) * 8));
}

} // namespace

u8 BiosRead8(u32 address) {
    u32 pc = ProgramCounter();
    if (pc < 0x4000) {
        return Machine.BiosImage[address & 0x3FFF];
    }
    if (BiosOffset(address) < 0x4000) {
        return LatchByte(address);
    }
    u32 fetch = InThumb() ? pc + 2 + (address & 1) : pc + (address & 3);
    return StreamRead<u8>(fetch, LatchByte(address));
}

u16 BiosRead16(u32 address) {
    u32 pc = ProgramCounter();
    if (pc < 0x01000000) {
        return bus::LoadLe<u16>(&Machine.BiosImage[address & 0x3FFE]);
    }
    if (BiosOffset(address) < 0x4000) {
        return LatchHalfword(address);
    }
    return StreamRead<u16>(InThumb() ? pc + 2 : pc + 4, LatchHalfword(address));
}

u32 BiosRead32(u32 address) {
    u32 pc = ProgramCounter();
    if (pc < 0x4000) {
        return bus::LoadLe<u32>(&Machine.BiosImage[address & 0x3FFC]);
    }
    if (BiosOffset(address) < 0x4000) {
        return Machine.BiosLatch;
    }
    return StreamRead<u32>(InThumb() ? pc + 2 : pc + 4, Machine.BiosLatch);
}

void BiosWrite8(u32 address, u8 value) {
    u32 method = Machine.Backup.SaveMethod;
    if (method == kSaveAuto || method == kSaveFlash) {
        BackupWrite(address, value);
    }
}
