// The emulator's settings: the values the front-end writes, only read here, and the key
// bindings, which the key dialog writes.
#pragma once

#include "host_common/key_bindings.h"

// Fills the configuration members of Machine from the settings, defaults for what is
// missing, the player's key bindings and the fixed sample rate. Always returns 1.
int ReadConfiguration();

// The player's key bindings in the settings, read with the fall-back to the defaults for
// whatever is bad, and written by the key dialog.
KeyBindings ReadKeyBindings();
void SaveKeyBindings(const KeyBindings& bindings);
