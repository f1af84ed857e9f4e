// Sound registers 0x60-0x8F: the channel registers go to their channel by a slot table,
// the control registers (SOUNDCNT_L/H/X, SOUNDBIAS) are kept in IoRegisters.
#include "audio/channels.h"
#include "audio/sound.h"
#include "bus/io_memory.h"
#include "core/machine_state.h"

#include <array>

namespace {

enum class Unit : u8 { None, Square1, Square2, Wave, Noise };

struct RegisterSlot {
    Unit unit;
    u8 slot;
};

constexpr u32 kChannelBase = 0x60;
constexpr u32 kControlBase = 0x80;
constexpr u32 kSoundEnd = 0x90;

// Which channel and register slot each byte offset 0x60-0x7F reaches.
constexpr std::array<RegisterSlot, 32> BuildChannelSlots() {
    struct Entry {
        u32 offset;
        Unit unit;
        u8 slot;
    };
    constexpr Entry kEntries[] = {
        {0x60, Unit::Square1, 0}, {0x62, Unit::Square1, 1}, {0x63, Unit::Square1, 2},
        {0x64, Unit::Square1, 3}, {0x65, Unit::Square1, 4}, {0x68, Unit::Square2, 1},
        {0x69, Unit::Square2, 2}, {0x6C, Unit::Square2, 3}, {0x6D, Unit::Square2, 4},
        {0x70, Unit::Wave, 0},    {0x72, Unit::Wave, 1},    {0x73, Unit::Wave, 2},
        {0x74, Unit::Wave, 3},    {0x75, Unit::Wave, 4},    {0x78, Unit::Noise, 0},
        {0x79, Unit::Noise, 1},   {0x7C, Unit::Noise, 2},   {0x7D, Unit::Noise, 3},
    };
    std::array<RegisterSlot, 32> slots{};
    for (const Entry& entry : kEntries) {
        slots[entry.offset - kChannelBase] = {entry.unit, entry.slot};
    }
    return slots;
}

constexpr std::array<RegisterSlot, 32> kChannelSlots = BuildChannelSlots();

// Stored bits and the bits every write sets, per control register.
struct ControlRegister {
    u32 offset;
    u16 writeMask;
    u16 forced;
};

// SOUNDCNT_H stores its two FIFO reset bits as always set.
constexpr ControlRegister kControlRegisters[] = {
    {0x80, 0xFF77, 0x0000},
    {0x82, 0xFF0F, 0x8800},
    {0x84, 0x0080, 0x0000},
    {0x88, 0xC3FF, 0x0000},
};

// Bit 7 the master enable; bits 0-3 whether each channel's length counter runs.
u16 SoundStatus() {
    const SoundState& sound = Machine.Sound;
    u16 status = Machine.IoRegisters[0x84] & 0x80;
    status |= sound.Square1.LengthCounter != 0 ? 1 : 0;
    status |= sound.Square2.LengthCounter != 0 ? 2 : 0;
    status |= (sound.Wave.LengthCounter != 0 && sound.Wave.Enable) ? 4 : 0;
    status |= sound.Noise.LengthCounter != 0 ? 8 : 0;
    return status;
}

} // namespace

// Byte writes reach here merged with the stored other byte (the register file's rule).
void WriteSoundControl(u32 offset, u16 value) {
    offset &= 0xFE;
    for (const ControlRegister& reg : kControlRegisters) {
        if (reg.offset != offset) {
            continue;
        }
        if (offset == 0x82) {
            if (value & 0x8000) {
                ResetFifo(1);
            }
            if (value & 0x0800) {
                ResetFifo(0);
            }
        }
        io::Store16(offset, static_cast<u16>((value & reg.writeMask) | reg.forced));
        return;
    }
}

u16 ReadSoundControl(u32 offset) {
    switch (offset & 0xFE) {
    case 0x80:
        return io::Stored16(0x80) & 0xFF77;
    case 0x82:
        return io::Stored16(0x82) & 0x770F;
    case 0x84:
        return SoundStatus();
    case 0x88:
        return io::Stored16(0x88) & 0xC3FF;
    default:
        return 0;
    }
}

void WriteSoundRegister(u32 offset, u8 value) {
    offset &= 0xFF; // the control registers at 0x80-0x8F take halfwords: WriteSoundControl
    if (offset < kChannelBase || offset >= kControlBase) {
        return;
    }
    RegisterSlot target = kChannelSlots[offset - kChannelBase];
    SoundState& sound = Machine.Sound;
    switch (target.unit) {
    case Unit::Square1:
        WriteSquareRegister(sound.Square1, target.slot, value);
        break;
    case Unit::Square2:
        WriteSquareRegister(sound.Square2, target.slot, value);
        break;
    case Unit::Wave:
        WriteWaveRegister(target.slot, value);
        break;
    case Unit::Noise:
        WriteNoiseRegister(target.slot, value);
        break;
    case Unit::None:
        break;
    }
}

u8 ReadSoundRegister(u32 offset) {
    offset &= 0xFF;
    if (offset >= kControlBase && offset < kSoundEnd) {
        u16 value = ReadSoundControl(offset);
        return static_cast<u8>((offset & 1) ? value >> 8 : value);
    }
    if (offset < kChannelBase || offset >= kControlBase) {
        return 0;
    }
    RegisterSlot target = kChannelSlots[offset - kChannelBase];
    const SoundState& sound = Machine.Sound;
    switch (target.unit) {
    case Unit::Square1:
        return ReadSquareRegister(sound.Square1, target.slot);
    case Unit::Square2:
        return ReadSquareRegister(sound.Square2, target.slot);
    case Unit::Wave:
        return ReadWaveRegister(target.slot);
    case Unit::Noise:
        return ReadNoiseRegister(target.slot);
    case Unit::None:
        break;
    }
    return 0;
}
