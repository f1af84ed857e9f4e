// The player's preferences under HKEY_CURRENT_USER\Software\Corvalen Studio\Palimar_Win32:
// numbers and flags as DWORD values, lists as REG_MULTI_SZ. The launcher's options stay in
// their own key.
#pragma once

#include "host_common/player_commands.h"

class RegistryPreferences : public PlayerPreferences {
public:
    std::optional<u32> Number(const char* name) const override;
    std::optional<bool> Flag(const char* name) const override;
    std::vector<std::string> List(const char* name) const override;
    void SetNumber(const char* name, u32 value) override;
    void SetFlag(const char* name, bool value) override;
    void SetList(const char* name, const std::vector<std::string>& values) override;
};
