/*
 * Adapts QSettings to the SettingsStore interface, with one QSettings key per setting name.
 * Numbers are read as 64-bit integers and narrowed to u32. Missing or non-numeric values read as
 * nullopt, and texts come back in QFile's file-name encoding.
 */
#include "qt_common/qt_settings_store.h"

#include "host_common/settings_names.h"

#include <QFile>

QtSettingsStore::QtSettingsStore()
    : store(QSettings::NativeFormat, QSettings::UserScope, settings::kOrganisation, settings::kApplication) {}

bool QtSettingsStore::Exists() const {
    // A store that has keys but no file QFile can see, such as a registry-backed one, still counts
    // as existing.
    return QFile::exists(store.fileName()) || !store.allKeys().isEmpty();
}

std::optional<u32> QtSettingsStore::Number(const std::string& name) const {
    QVariant value = store.value(QString::fromStdString(name));
    bool ok = false;
    qlonglong number = value.toLongLong(&ok);
    // A missing key gives nullopt, and so does text such as "abc" that toLongLong rejects.
    if (!value.isValid() || !ok) {
        return std::nullopt;
    }
    return static_cast<u32>(number); // a 4-byte value, as the front-end writes it
}

std::optional<std::string> QtSettingsStore::Text(const std::string& name) const {
    QVariant value = store.value(QString::fromStdString(name));
    if (!value.isValid()) {
        return std::nullopt;
    }
    if (value.typeId() == QMetaType::QStringList) {
        return "?"; // "A, B" in the file is a list
    }
    return QFile::encodeName(value.toString()).toStdString();
}

void QtSettingsStore::SetNumber(const std::string& name, u32 value) {
    store.setValue(QString::fromStdString(name), value);
}

void QtSettingsStore::SetText(const std::string& name, const std::string& value) {
    store.setValue(QString::fromStdString(name), QString::fromStdString(value));
}
