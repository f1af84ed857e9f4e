// Settings of organisation "Corvalen Studio", application "Palimar", user scope: the
// same key and value names as the front-end writes.
#include "shell/configuration.h"

#include "core/machine_state.h"
#include "shell/common/keyboard.h"

#include <QFile>
#include <QSettings>
#include <cstring>

namespace {

// A value that is missing or not a whole number leaves the member as it was.
void ReadNumber(const QSettings& settings, const char* name, u32& member) {
    QVariant value = settings.value(name);
    bool ok = false;
    qlonglong number = value.toLongLong(&ok);
    if (value.isValid() && ok) {
        member = static_cast<u32>(number); // a 4-byte value, as the front-end writes it
    }
}

bool SettingsExist(const QSettings& settings) {
    return QFile::exists(settings.fileName()) || !settings.allKeys().isEmpty();
}

} // namespace

int ReadConfiguration() {
    Machine.UseExternalBIOS = 1;
    Machine.BootFromBIOS = 1;
    Machine.ScanSaveLib = 1;
    Machine.ConfiguredSaveMethod = 0;

    QSettings settings(QSettings::NativeFormat, QSettings::UserScope, "Corvalen Studio", "Palimar");
    if (SettingsExist(settings)) {
        ReadNumber(settings, "BootFromBIOS", Machine.BootFromBIOS);
        ReadNumber(settings, "UseExternalBIOS", Machine.UseExternalBIOS);
        ReadNumber(settings, "SaveMethod", Machine.ConfiguredSaveMethod);
        ReadNumber(settings, "ScanSaveLib", Machine.ScanSaveLib);
        // An existing key without a BIOS value gives an empty path, not the default.
        Machine.BiosFilePath = QFile::encodeName(settings.value("BIOS").toString()).toStdString();
    }

    std::memcpy(Machine.KeyMap, kDefaultKeyMap, sizeof(Machine.KeyMap));
    Machine.SampleRate = 44100;
    return 1;
}
