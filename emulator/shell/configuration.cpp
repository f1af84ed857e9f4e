// Settings of organisation "Corvalen Studio", application "Palimar", user scope: the
// same key and value names as the front-end writes, and the key bindings beside them.
#include "shell/configuration.h"

#include "core/machine_state.h"
#include "host_common/fixed_settings.h"
#include "host_common/settings_names.h"

#include <QFile>
#include <QSettings>
#include <memory>

namespace {

// A value that is missing or not a whole number leaves the member as it was.
void ReadNumber(const QSettings& store, const char* name, u32& member) {
    QVariant value = store.value(name);
    bool ok = false;
    qlonglong number = value.toLongLong(&ok);
    if (value.isValid() && ok) {
        member = static_cast<u32>(number); // a 4-byte value, as the front-end writes it
    }
}

std::unique_ptr<QSettings> UserSettings() {
    return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope, settings::kOrganisation,
                                       settings::kApplication);
}

bool SettingsExist(const QSettings& store) {
    return QFile::exists(store.fileName()) || !store.allKeys().isEmpty();
}

} // namespace

int ReadConfiguration() {
    Machine.UseExternalBIOS = 1;
    Machine.BootFromBIOS = 1;
    Machine.ScanSaveLib = 1;
    Machine.ConfiguredSaveMethod = 0;
    Machine.FlashIdSetting = 0;

    std::unique_ptr<QSettings> opened = UserSettings();
    const QSettings& store = *opened;
    if (SettingsExist(store)) {
        ReadNumber(store, settings::kBootFromBios, Machine.BootFromBIOS);
        ReadNumber(store, settings::kUseExternalBios, Machine.UseExternalBIOS);
        ReadNumber(store, settings::kSaveMethod, Machine.ConfiguredSaveMethod);
        ReadNumber(store, settings::kScanSaveLib, Machine.ScanSaveLib);
        // Two bytes, maker and device; anything wider names no part and leaves the default one.
        u32 flashId = 0;
        ReadNumber(store, settings::kFlashIdSetting, flashId);
        Machine.FlashIdSetting = flashId <= 0xFFFF ? static_cast<u16>(flashId) : 0;
        // An existing key without a BIOS value gives an empty path, not the default.
        Machine.BiosFilePath = QFile::encodeName(store.value(settings::kBios).toString()).toStdString();
    }

    ApplyFixedSettings();
    ApplyKeyBindings(ReadKeyBindings());
    return 1;
}

KeyBindings ReadKeyBindings() {
    std::unique_ptr<QSettings> store = UserSettings();
    return KeyBindingsFromSettings([&](const std::string& name) -> std::optional<std::string> {
        QVariant value = store->value(QString::fromStdString(name));
        if (!value.isValid()) {
            return std::nullopt;
        }
        if (value.typeId() == QMetaType::QStringList) {
            return "?"; // "A, B" in the file is a list, no key name
        }
        return value.toString().toStdString();
    });
}

void SaveKeyBindings(const KeyBindings& bindings) {
    std::unique_ptr<QSettings> store = UserSettings();
    WriteKeyBindings(bindings, [&](const std::string& name, const std::string& value) {
        store->setValue(QString::fromStdString(name), QString::fromStdString(value));
    });
}
