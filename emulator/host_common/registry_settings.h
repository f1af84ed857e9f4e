// Windows: the emulator's options under HKEY_CURRENT_USER\Software\Corvalen Studio\Palimar,
// numbers as DWORD values and texts as strings. The user's key rather than the machine's:
// writing the machine's key needs administrator rights.
#pragma once

#include "host_common/settings_store.h"

#include <memory>

std::unique_ptr<SettingsStore> OpenUserRegistrySettings();
