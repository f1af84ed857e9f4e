// Region 4 dispatch: the halfword handlers decide everything through the register table;
// the byte and word handlers are built on them in a fixed order that device writes rely on.
#include "bus/io_registers.h"

#include "audio/sound.h"
#include "bus/interrupts.h"
#include "bus/io_register_table.h"
#include "bus/waitcnt.h"

namespace {

struct IoTable {
    IoReadFn read[kIoTableSize];
    IoWriteFn write[kIoTableSize];
    u32 conflicts;
};

IoTable BuildIoTable() {
    IoTable table{};
    for (u32 slot = 0; slot < kIoTableSize; ++slot) {
        table.read[slot] = io::ReadZero;
        table.write[slot] = io::WriteIgnore;
    }
    bool claimed[kIoTableSize] = {};
    for (auto list : {VideoRegisterSpans(), SoundRegisterSpans(), DmaRegisterSpans(), TimerRegisterSpans(),
                      SerialRegisterSpans(), SystemRegisterSpans()}) {
        for (const IoRegisterSpan& span : list) {
            for (u32 offset = span.first; offset <= span.last; offset += 2) {
                u32 slot = offset >> 1;
                table.conflicts += claimed[slot] ? 1 : 0;
                claimed[slot] = true;
                table.read[slot] = span.read;
                table.write[slot] = span.write;
            }
        }
    }
    return table;
}

const IoTable kTable = BuildIoTable();

// o >= 0x800: only the internal memory control register, repeated every 64 KB.
bool IsMemControl(u32 address) {
    return (address & 0xFFFC) == 0x800;
}
bool IsBeyondRegisterFile(u32 address) {
    return (address & 0xFFFFFF) >= 0x800;
}
// Offsets 0x400-0x7FF mirror 0x000-0x3FF.
u32 RegisterOffset(u32 address) {
    return address & 0x3FE;
}
bool IsSoundChannelByte(u32 address) {
    return (address & 0x3E0) == 0x60;
}

u16 ReadMemControl16(u32 address) {
    return (address & 2) ? static_cast<u16>(Machine.MemControl[3] << 8) : Machine.MemControl[0];
}

void WriteMemControlHigh(u8 top) {
    Machine.MemControl[3] = top;
    ApplyMemControlCosts(top);
}

} // namespace

u32 IoTableConflicts() {
    return kTable.conflicts;
}

u16 IoRead16(u32 address) {
    if (IsBeyondRegisterFile(address)) {
        return IsMemControl(address) ? ReadMemControl16(address) : 0;
    }
    u32 offset = RegisterOffset(address);
    return kTable.read[offset >> 1](offset);
}

void IoWrite16(u32 address, u16 value) {
    if (IsBeyondRegisterFile(address)) {
        if (!IsMemControl(address)) {
            return;
        }
        if (address & 2) {
            WriteMemControlHigh(static_cast<u8>(value >> 8));
        } else {
            Machine.MemControl[0] = value & 0x2F;
        }
        return;
    }
    u32 offset = RegisterOffset(address);
    kTable.write[offset >> 1](offset, value);
}

u8 IoRead8(u32 address) {
    if (IsSoundChannelByte(address)) {
        return ReadSoundRegister(address & 0xFF);
    }
    if (address & 1) {
        return static_cast<u8>(IoRead16(address - 1) >> 8);
    }
    return static_cast<u8>(IoRead16(address));
}

void IoWrite8(u32 address, u8 value) {
    if (IsBeyondRegisterFile(address)) {
        if (!IsMemControl(address)) {
            return;
        }
        if ((address & 3) == 0) {
            Machine.MemControl[0] = value & 0x2F;
        } else if ((address & 3) == 3) {
            WriteMemControlHigh(value);
        }
        return;
    }
    u32 offset = address & 0x3FF;
    if (offset == 0x300) {
        Machine.IoRegisters[0x300] = value & 0x01; // POSTFLG alone: a byte write does not halt
        return;
    }
    if (offset == 0x301) {
        Machine.IoRegisters[0x301] = value & 0x80;
        (value & 0x80) ? StopCpu() : HaltCpu();
        return;
    }
    if (IsSoundChannelByte(address)) {
        WriteSoundRegister(address & 0xFF, value);
        return;
    }
    // The other byte comes from the raw stored halfword, so a byte write to a register
    // with write side effects (IF, FIFOs, timers) acts with that stored byte too.
    u32 even = offset & ~1u;
    u16 stored = io::Stored16(even);
    u16 merged = (offset & 1) ? static_cast<u16>((stored & 0x00FF) | (value << 8))
                              : static_cast<u16>((stored & 0xFF00) | value);
    IoWrite16(address & ~1u, merged);
}

u32 IoRead32(u32 address) {
    u32 aligned = address & ~3u;
    u32 high = IoRead16(aligned + 2);
    u32 low = IoRead16(aligned);
    return high << 16 | low;
}

void IoWrite32(u32 address, u32 value) {
    u32 aligned = address & ~3u;
    IoWrite16(aligned, static_cast<u16>(value));
    IoWrite16(aligned + 2, static_cast<u16>(value >> 16));
}
