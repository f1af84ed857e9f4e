// The settings no store holds: the keyboard map and the host sample rate, set the same way by
// every program that runs the machine.
#pragma once

#include "audio/sound.h"
#include "core/machine_state.h"
#include "host_common/keyboard.h"

#include <cstring>

inline void ApplyFixedSettings() {
    std::memcpy(Machine.KeyMap, kDefaultKeyMap, sizeof(Machine.KeyMap));
    Machine.SampleRate = kHostSampleRate;
}
