// The emulator's configuration from the settings the launcher writes, and the key bindings
// that the key dialog writes beside them, whatever store holds them.
#pragma once

#include "host_common/key_bindings.h"
#include "host_common/settings_store.h"

// Fills the configuration members of Machine from the store, defaults for what is missing,
// the player's key bindings and the fixed sample rate. Always returns 1.
int ReadConfigurationFrom(const SettingsStore& store);

// The key bindings, with the fall-back to the defaults for whatever is bad.
KeyBindings ReadKeyBindingsFrom(const SettingsStore& store);
void SaveKeyBindingsTo(SettingsStore& store, const KeyBindings& bindings);
