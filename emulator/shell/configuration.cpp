// The Qt programs read and write their settings through QSettings.
#include "shell/configuration.h"

#include "host_common/configuration_reading.h"
#include "qt_common/qt_settings_store.h"

int ReadConfiguration() {
    return ReadConfigurationFrom(QtSettingsStore());
}

KeyBindings ReadKeyBindings() {
    return ReadKeyBindingsFrom(QtSettingsStore());
}

void SaveKeyBindings(const KeyBindings& bindings) {
    QtSettingsStore store;
    SaveKeyBindingsTo(store, bindings);
}
