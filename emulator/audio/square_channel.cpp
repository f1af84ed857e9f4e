// The two square channels: duty, frequency, length and envelope registers, the sweep of
// the first channel, and the per-sample generator.
#include "audio/channel_common.h"
#include "audio/channels.h"
#include "core/machine_state.h"

#include <algorithm>

namespace {

constexpr i32 kMinSquarePeriod = 0x100000; // frequency numbers above 2044 are silent
constexpr u32 kPeriodShift = 18;

// The output is high for the last DutyThreshold units of each period.
void ApplyDutyRule(SquareChannel& channel) {
    i32 period = channel.Period;
    switch (channel.Duty) {
    case 0x00:
        channel.DutyThreshold = period >> 3;
        break;
    case 0x40:
        channel.DutyThreshold = period >> 2;
        break;
    case 0x80:
        channel.DutyThreshold = period >> 1;
        break;
    default:
        channel.DutyThreshold = (period >> 2) + (period >> 1);
        break;
    }
}

// The channel keeps no frequency register: the number is recovered from the period.
i32 FrequencyNumber(const SquareChannel& channel) {
    return 2048 - (channel.Period >> kPeriodShift);
}

void SetFrequency(SquareChannel& channel, i32 frequency) {
    channel.Period = (2048 - frequency) << kPeriodShift;
    ApplyDutyRule(channel);
}

void WriteSweep(SquareChannel& channel, u8 value) {
    channel.SweepShift = value & 7;
    channel.SweepTime = (value >> 4) & 7;
    channel.SweepDirection = value & 8;
    channel.SweepCounter = channel.SweepTime;
}

void WriteControl(SquareChannel& channel, u8 value) {
    SetFrequency(channel, ((value & 7) << 8) + channel.Raw3);
    channel.LengthEnable = value & 0x40;
    // A restart reloads only the length: envelope, phase and sweep run on.
    if (value & 0x80) {
        channel.LengthCounter = channel.LengthEnable ? LengthFromRegister(channel.Raw1) : 63;
    }
}

// The first channel switches to the next period on reaching the sample step, the second
// only past it, and the second compares against the duty latched at the last boundary.
template <bool kFirst> u8 SquareSample(SquareChannel& channel) {
    bool insidePeriod = kFirst ? channel.Phase >= kSampleStep : channel.Phase > kSampleStep;
    if (insidePeriod) {
        channel.Phase -= kSampleStep;
        i32 threshold = kFirst ? channel.DutyThreshold : channel.LatchedDuty;
        return channel.Phase < threshold ? channel.LatchedVolume : 0;
    }
    if (LengthExpired(channel)) {
        return 0;
    }
    channel.LatchedDuty = channel.DutyThreshold;
    channel.LatchedVolume = channel.Volume;
    if (channel.Period < kMinSquarePeriod) {
        return 0;
    }
    channel.Phase -= kSampleStep;
    while (channel.Phase < 0) {
        channel.Phase += channel.Period;
    }
    return channel.Phase < channel.DutyThreshold ? channel.Volume : 0;
}

} // namespace

void WriteSquareRegister(SquareChannel& channel, u32 slot, u8 value) {
    switch (slot) {
    case 0:
        channel.Raw0 = value;
        WriteSweep(channel, value);
        break;
    case 1:
        channel.Raw1 = value;
        channel.Duty = value & 0xC0;
        if (channel.LengthEnable) {
            channel.LengthCounter = LengthFromRegister(value);
        }
        ApplyDutyRule(channel);
        break;
    case 2:
        channel.Raw2 = value;
        WriteEnvelope(channel, value);
        break;
    case 3:
        channel.Raw3 = value;
        SetFrequency(channel, (FrequencyNumber(channel) & 0x700) + value);
        break;
    case 4:
        channel.Raw4 = value;
        WriteControl(channel, value);
        break;
    default:
        break;
    }
}

u8 ReadSquareRegister(const SquareChannel& channel, u32 slot) {
    switch (slot) {
    case 0:
        return channel.Raw0 & 0x7F;
    case 1:
        return channel.Raw1 & 0xC0;
    case 2:
        return static_cast<u8>((channel.Raw2 & 0x0F) + (channel.Volume << 4));
    case 4:
        return channel.LengthCounter != 0 ? 0x40 : 0;
    default:
        return 0; // the frequency is write-only
    }
}

u8 Square1Sample() {
    return SquareSample<true>(Machine.Sound.Square1);
}
u8 Square2Sample() {
    return SquareSample<false>(Machine.Sound.Square2);
}

// The sweep acts on the period and has no limit of its own; a rising period saturates
// so that it can never wrap negative (the generator would then never leave its loop).
void SweepTick() {
    SquareChannel& channel = Machine.Sound.Square1;
    if (channel.SweepTime == 0 || channel.SweepShift == 0) {
        return;
    }
    if (channel.SweepCounter != 0) {
        --channel.SweepCounter;
        return;
    }
    channel.SweepCounter = channel.SweepTime;
    i64 change = channel.Period >> channel.SweepShift;
    i64 period = channel.SweepDirection ? channel.Period + change : channel.Period - change;
    channel.Period = static_cast<i32>(std::min<i64>(period, kMaxPeriod));
    ApplyDutyRule(channel);
}
