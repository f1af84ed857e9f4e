// The player's preferences in QSettings, beside the launcher's options but in their own file.
#pragma once

#include "host_common/player_commands.h"

class QtPlayerPreferences : public PlayerPreferences {
public:
    std::optional<u32> Number(const char* name) const override;
    std::optional<bool> Flag(const char* name) const override;
    std::vector<std::string> List(const char* name) const override;
    void SetNumber(const char* name, u32 value) override;
    void SetFlag(const char* name, bool value) override;
    void SetList(const char* name, const std::vector<std::string>& values) override;
};
