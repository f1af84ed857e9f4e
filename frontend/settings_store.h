// The two stores of the front-end: the emulator's options (shared with the emulator, which only
// reads them) and settings.ini beside the front-end (last folder and history).
#pragma once

#include "common/recent_history.h"
#include "host_common/settings_names.h"

#include <QSettings>
#include <QString>

namespace front {

// Where the emulator's options live: the user's settings of "Corvalen Studio"/"Palimar".
class RegistryKey : public QSettings {
public:
    RegistryKey()
        : QSettings(QSettings::NativeFormat, QSettings::UserScope, settings::kOrganisation,
                    settings::kApplication) {}
};

// settings.ini in INI format, with upper-case sections and keys.
class IniFile : public QSettings {
public:
    explicit IniFile(const QString& path) : QSettings(path, QSettings::IniFormat) {}
};

// settings.ini as the history rules see it.
class QtIniStore : public IniStore {
public:
    explicit QtIniStore(const QString& path) : path_(path), file_(path) {}

    bool Exists() const override;
    void CreateIfMissing() override;
    std::optional<std::string> Value(const std::string& section, const std::string& key) const override;
    void SetValue(const std::string& section, const std::string& key, const std::string& value) override;
    void Remove(const std::string& section, const std::string& key) override;
    std::vector<std::string> Keys(const std::string& section) const override;

private:
    QString path_;
    IniFile file_;
};

// Adds the trailing separator that stored folders carry.
QString WithTrailingSeparator(const QString& folder);

} // namespace front
