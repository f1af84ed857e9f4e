// The settings every program that runs the machine starts from: the default key bindings and
// the host sample rate. The emulator window then reads the player's bindings over them.
#pragma once

#include "audio/sound.h"
#include "core/machine_state.h"
#include "host_common/key_bindings.h"

inline void ApplyFixedSettings() {
    ApplyKeyBindings(DefaultKeyBindings());
    Machine.SampleRate = kHostSampleRate;
}
