// The settings store of the Qt programs (the emulator window and the launcher): QSettings of
// "Corvalen Studio"/"Palimar" in user scope (the user's
// registry on Windows, $XDG_CONFIG_HOME/Corvalen Studio/Palimar.conf on Linux).
#pragma once

#include "host_common/settings_store.h"

#include <QSettings>

class QtSettingsStore : public SettingsStore {
public:
    QtSettingsStore();

    bool Exists() const override;
    std::optional<u32> Number(const std::string& name) const override;
    std::optional<std::string> Text(const std::string& name) const override;
    void SetNumber(const std::string& name, u32 value) override;
    void SetText(const std::string& name, const std::string& value) override;

private:
    QSettings store;
};
