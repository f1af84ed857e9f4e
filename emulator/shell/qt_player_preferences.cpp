/*
 * Stores the player's preferences through QSettings. Every read and write opens a fresh QSettings
 * for the organisation name and the application name Palimar_Win32, so no settings object is kept
 * between calls. A missing key reads as nullopt, or as an empty list, which leaves the fallback to
 * the caller's default.
 */
#include "shell/qt_player_preferences.h"

#include "host_common/settings_names.h"

#include <QSettings>
#include <QStringList>

namespace {

QSettings Preferences() {
    return QSettings(settings::kOrganisation, "Palimar_Win32");
}

} // namespace

std::optional<u32> QtPlayerPreferences::Number(const char* name) const {
    QVariant value = Preferences().value(name);
    // A stored value that is not a number reads as 0, not as nullopt.
    return value.isValid() ? std::optional<u32>(value.toUInt()) : std::nullopt;
}

std::optional<bool> QtPlayerPreferences::Flag(const char* name) const {
    QVariant value = Preferences().value(name);
    return value.isValid() ? std::optional<bool>(value.toBool()) : std::nullopt;
}

std::vector<std::string> QtPlayerPreferences::List(const char* name) const {
    std::vector<std::string> values;
    for (const QString& value : Preferences().value(name).toStringList()) {
        values.push_back(value.toStdString());
    }
    return values;
}

void QtPlayerPreferences::SetNumber(const char* name, u32 value) {
    Preferences().setValue(name, value);
}

void QtPlayerPreferences::SetFlag(const char* name, bool value) {
    Preferences().setValue(name, value);
}

void QtPlayerPreferences::SetList(const char* name, const std::vector<std::string>& values) {
    QStringList list;
    for (const std::string& value : values) {
        list << QString::fromStdString(value);
    }
    Preferences().setValue(name, list);
}
