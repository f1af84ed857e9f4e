// Sound registers 0x60-0xAE: the channel registers and wave RAM are forwarded to the
// sound channels a byte at a time, the control registers as halfwords, the FIFO ports
// push bytes.
#include "audio/sound.h"
#include "bus/io_register_table.h"

using namespace io;

namespace {

u16 ReadChannelPair(u32 offset) {
    return static_cast<u16>(ReadSoundRegister(offset + 1) << 8 | ReadSoundRegister(offset));
}

void WriteChannelPair(u32 offset, u16 value) {
    WriteSoundRegister(offset, static_cast<u8>(value));
    WriteSoundRegister(offset + 1, static_cast<u8>(value >> 8));
}

// Wave RAM reaches the bank the CPU sees; IoRegisters keeps nothing of it.
u16 ReadWavePair(u32 offset) {
    u32 index = offset & 0xE;
    return static_cast<u16>(ReadWaveRam(index + 1) << 8 | ReadWaveRam(index));
}

void WriteWavePair(u32 offset, u16 value) {
    u32 index = offset & 0xE;
    WriteWaveRam(index, static_cast<u8>(value));
    WriteWaveRam(index + 1, static_cast<u8>(value >> 8));
}

template <u32 Fifo> void WriteFifo(u32, u16 value) {
    PushFifo(Fifo, static_cast<u8>(value));
    PushFifo(Fifo, static_cast<u8>(value >> 8));
}

constexpr IoRegisterSpan kSoundRegisters[] = {
    {0x60, 0x7E, ReadChannelPair, WriteChannelPair},   // tone, wave and noise channels
    {0x80, 0x88, ReadSoundControl, WriteSoundControl}, // SOUNDCNT_L/H/X, SOUNDBIAS
    {0x90, 0x9E, ReadWavePair, WriteWavePair},         // wave RAM
    {0xA0, 0xA2, ReadStored, WriteFifo<0>},            // FIFO_A
    {0xA4, 0xA6, ReadStored, WriteFifo<1>},            // FIFO_B
    {0xA8, 0xAE, ReadStored, WriteIgnore},             // unused, reads what is stored
};

} // namespace

std::span<const IoRegisterSpan> SoundRegisterSpans() {
    return kSoundRegisters;
}
