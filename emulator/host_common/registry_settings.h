// Windows: the emulator's options under HKEY_CURRENT_USER\Software\Corvalen Studio\Palimar,
// numbers as DWORD values and texts as strings. The user's key rather than the machine's:
// writing the machine's key needs administrator rights.
#pragma once

#include "host_common/settings_names.h"
#include "host_common/settings_store.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

std::unique_ptr<SettingsStore> OpenUserRegistrySettings();

// A value of the user's key Software\<organisation>\<application> as stored: its registry type
// (REG_DWORD, REG_SZ, ...) and bytes. Nothing when the key or the value is missing.
struct RegistryValue {
    u32 type = 0;
    std::vector<u8> bytes;
};
std::optional<RegistryValue> ReadUserRegistryValue(const std::string& application, const std::string& name);
// Creates the key when missing; a failure leaves the value as it was.
void WriteUserRegistryValue(const std::string& application, const std::string& name, u32 type,
                            const void* data, u32 size);
