// The noise channel: a shift register clocked at a programmable rate.
#include "audio/channel_common.h"
#include "audio/channels.h"
#include "core/machine_state.h"

#include <algorithm>

namespace {

constexpr i32 kMinNoisePeriod = 0x80000;
constexpr i64 kNoiseRatioTable[8] = {65536, 131072, 262144, 393216, 524288, 655360, 786432, 917504};

// Large ratios with a slow clock give periods beyond 32 bits; they saturate instead of
// wrapping to a negative or meaningless period.
i32 NoisePeriod(u8 ratio, u8 clockShift) {
    if (clockShift >= 14) {
        return 0;
    }
    i64 period = (kNoiseRatioTable[ratio] >> (13 - clockShift)) << 15;
    return static_cast<i32>(std::min<i64>(period, kMaxPeriod));
}

} // namespace

void WriteNoiseRegister(u32 slot, u8 value) {
    NoiseChannel& noise = Machine.Sound.Noise;
    switch (slot) {
    case 0:
        noise.Raw0 = value;
        noise.LengthCounter = noise.LengthEnable ? LengthFromRegister(value) : 63;
        break;
    case 1:
        noise.Raw1 = value;
        WriteEnvelope(noise, value);
        break;
    case 2:
        noise.Raw2 = value;
        noise.Ratio = value & 7;
        noise.ClockShift = value >> 4;
        noise.Width7 = value & 8;
        noise.Period = NoisePeriod(noise.Ratio, noise.ClockShift);
        break;
    case 3:
        noise.Raw3 = value;
        noise.LengthEnable = value & 0x40;
        if (value & 0x80) {
            noise.LengthCounter = noise.LengthEnable ? LengthFromRegister(noise.Raw0) : 63;
        }
        break;
    default:
        break;
    }
}

u8 ReadNoiseRegister(u32 slot) {
    const NoiseChannel& noise = Machine.Sound.Noise;
    switch (slot) {
    case 1:
        return noise.Raw1;
    case 2:
        return noise.Raw2;
    case 3:
        return noise.LengthCounter != 0 ? 0x40 : 0;
    default:
        return 0;
    }
}

// Feedback is bit 13 (15-bit mode) or bit 8 (7-bit mode) XOR bit 14; the output is the
// old bit 14. The register is never masked: bits above 15 simply fall out of use.
u8 LfsrStep() {
    NoiseChannel& noise = Machine.Sound.Noise;
    u32 taps = (noise.Width7 ? noise.Lfsr << 6 : noise.Lfsr << 1) ^ noise.Lfsr;
    noise.Lfsr <<= 1;
    if (taps & 0x4000) {
        noise.Lfsr |= 1;
    }
    return (noise.Lfsr >> 15) & 1;
}

// The register steps at most once per host sample, however many periods fit in it.
u8 NoiseSample() {
    NoiseChannel& noise = Machine.Sound.Noise;
    if (noise.Phase > kSampleStep) {
        noise.Phase -= kSampleStep;
    } else {
        if (LengthExpired(noise) || noise.Period < kMinNoisePeriod) {
            return 0;
        }
        i32 beyond = kSampleStep - noise.Phase; // units of this sample past the boundary
        while (beyond >= noise.Period) {
            beyond -= noise.Period;
        }
        noise.Phase = noise.Period - beyond;
        noise.OutputBit = LfsrStep();
    }
    return noise.OutputBit ? noise.Volume : 0;
}
