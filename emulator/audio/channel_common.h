// Pieces shared by the square and noise channels: envelope and length counter.
#pragma once

#include "core/types.h"

// The length register's 6 bits count up to 64.
inline u8 LengthFromRegister(u8 value) {
    return static_cast<u8>(64 - (value & 63));
}

template <class Channel> void WriteEnvelope(Channel& channel, u8 value) {
    channel.EnvStepTime = channel.EnvCounter = value & 7;
    channel.EnvInitial = channel.Volume = value >> 4;
    channel.EnvDirection = value & 8;
}

// The volume moves one step every EnvStepTime + 1 ticks.
template <class Channel> void StepEnvelope(Channel& channel) {
    if (channel.EnvStepTime == 0) {
        return;
    }
    if (channel.EnvCounter != 0) {
        --channel.EnvCounter;
        return;
    }
    channel.EnvCounter = channel.EnvStepTime;
    if (channel.EnvDirection) {
        if (channel.Volume < 15) {
            ++channel.Volume;
        }
    } else if (channel.Volume > 0) {
        --channel.Volume;
    }
}

template <class Channel> void StepLength(Channel& channel) {
    if (channel.LengthEnable && channel.LengthCounter != 0) {
        --channel.LengthCounter;
    }
}

// A channel with its length function on stops when the counter runs out.
template <class Channel> bool LengthExpired(const Channel& channel) {
    return channel.LengthEnable && channel.LengthCounter == 0;
}
