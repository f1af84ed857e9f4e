// The wave channel: 4-bit samples from two banks of wave RAM, one played while the
// program reaches the other.
#include "audio/channel_common.h"
#include "audio/channels.h"
#include "audio/sound.h"
#include "core/machine_state.h"

namespace {

// Period is (2048 - f) << 14, so f = 2044 gives 4 << 14 = 0x10000, the shortest period that plays;
// 2045-2047 fall below it and are silent.
constexpr i32 kMinWavePeriod = 0x10000;
constexpr u32 kPeriodShift = 14;

// Only the period is stored, so the slot 3 and slot 4 writes rebuild the 11-bit number from it.
i32 FrequencyNumber(const WaveChannel& wave) {
    return 2048 - (wave.Period >> kPeriodShift);
}
void SetFrequency(WaveChannel& wave, i32 frequency) {
    wave.Period = (2048 - frequency) << kPeriodShift;
}

// Positions 32-63 (64-sample mode) continue in the bank the program sees.
u8 FetchSample(const WaveChannel& wave) {
    u32 bank = wave.Position < 32 ? wave.PlayBank : wave.CpuBank;
    // Two samples share a byte, high nibble first: position 5 reads the low nibble of byte 2 of
    // its bank.
    u8 pair = Machine.Sound.WaveRam[bank * 16 + (wave.Position & 31) / 2];
    return (wave.Position & 1) ? pair & 0x0F : pair >> 4;
}

void WriteEnableAndBanks(WaveChannel& wave, u8 value) {
    // The position restarts only when the enable bit goes from clear to set; rewriting it while
    // set keeps the place.
    if ((value & 0x80) && !wave.Enable) {
        wave.Position = 0;
    }
    wave.Enable = value & 0x80;
    // Bit 5 gives a wrap mask of 0x1F (32 samples, one bank) or 0x3F (64, running into the CPU
    // bank).
    wave.LengthMask = (value & 0x20) + 0x1F;
    wave.PlayBank = (value & 0x40) ? 1 : 0;
    wave.CpuBank = wave.PlayBank ^ 1;
}

u8 VolumeShiftFor(u8 value) {
    if (value & 0x80) {
        return kWaveVolume75;
    }
    constexpr u8 kShifts[4] = {9, 0, 1, 2}; // silent, 100 %, 50 %, 25 %
    return kShifts[(value >> 5) & 3];
}

} // namespace

void WriteWaveRegister(u32 slot, u8 value) {
    WaveChannel& wave = Machine.Sound.Wave;
    switch (slot) {
    case 0:
        wave.Raw0 = value;
        WriteEnableAndBanks(wave, value);
        break;
    case 1:
        wave.Raw1 = value;
        // A value of 0 gives 256, which is why the counter is 16 bits wide.
        wave.LengthCounter = static_cast<u16>(256 - value);
        break;
    case 2:
        wave.Raw2 = value;
        wave.VolumeShift = VolumeShiftFor(value);
        break;
    case 3:
        wave.Raw3 = value;
        SetFrequency(wave, (FrequencyNumber(wave) & 0x700) + value);
        break;
    case 4:
        wave.Raw4 = value;
        SetFrequency(wave, ((value & 7) << 8) + (FrequencyNumber(wave) & 0xFF));
        wave.LengthEnable = value & 0x40;
        if (value & 0x80) {
            // With length disabled the counter reloads to 0xFF.
            wave.LengthCounter = wave.LengthEnable ? static_cast<u16>(256 - wave.Raw1) : 0xFF;
        }
        break;
    default:
        break;
    }
}

u8 ReadWaveRegister(u32 slot) {
    const WaveChannel& wave = Machine.Sound.Wave;
    switch (slot) {
    case 0:
        return wave.Raw0 & 0xE0;
    case 1:
        return wave.Raw1;
    case 2:
        return wave.Raw2 & 0xE0;
    case 4:
        return wave.LengthCounter != 0 ? 0x40 : 0;
    default:
        return 0;
    }
}

// The sample is taken when the position advances; later writes to that byte do not
// change what is playing.
u8 WaveSample() {
    WaveChannel& wave = Machine.Sound.Wave;
    if (wave.Phase > kSampleStep) {
        wave.Phase -= kSampleStep;
        return wave.CurrentSample;
    }
    if (LengthExpired(wave) || !wave.Enable || wave.Period < kMinWavePeriod) {
        return 0;
    }
    // A long sample step can cross several periods; the position advances once for each crossing,
    // and only the last fetched sample is heard.
    wave.Phase -= kSampleStep;
    while (wave.Phase < 0) {
        wave.Position = (wave.Position + 1) & wave.LengthMask;
        wave.CurrentSample = FetchSample(wave);
        wave.Phase += wave.Period;
    }
    return wave.CurrentSample;
}

u8 ReadWaveRam(u32 offset) {
    const SoundState& sound = Machine.Sound;
    // The offset wraps to 0-15 and always lands in the bank that is not playing.
    return sound.WaveRam[sound.Wave.CpuBank * 16 + (offset & 15)];
}

void WriteWaveRam(u32 offset, u8 value) {
    SoundState& sound = Machine.Sound;
    sound.WaveRam[sound.Wave.CpuBank * 16 + (offset & 15)] = value;
}
