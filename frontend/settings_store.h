// The two stores of the front-end: the emulator's options (shared with the emulator, which only
// reads them) and settings.ini beside the front-end (last folder and history).
#pragma once

#include "host_common/settings_names.h"

#include <QSettings>
#include <QString>

#include <optional>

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

// A stored whole number in decimal, or nothing when it is absent or not a number (an edited file
// may hold anything). Values beyond the int range are clamped, never wrapped.
std::optional<int> ReadStoredInteger(const QSettings& store, const QString& key);

// Adds the trailing separator that stored folders carry.
QString WithTrailingSeparator(const QString& folder);

} // namespace front
