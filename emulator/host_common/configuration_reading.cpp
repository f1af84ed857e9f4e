// The same value names as the launcher writes; a value that is missing or not a whole number
// leaves the member at its default.
#include "host_common/configuration_reading.h"

#include "core/machine_state.h"
#include "host_common/fixed_settings.h"
#include "host_common/settings_names.h"

namespace {

void ReadNumber(const SettingsStore& store, const char* name, u32& member) {
    if (std::optional<u32> value = store.Number(name)) {
        member = *value;
    }
}

// The launcher writes its options together. The key alone says nothing: the emulator keeps the
// player's keys and language in it too, and those must not take the default BIOS away.
bool LauncherOptionsWritten(const SettingsStore& store) {
    for (const char* name : {settings::kUseExternalBios, settings::kBootFromBios, settings::kSaveMethod,
                             settings::kFlashIdSetting}) {
        if (store.Text(name).has_value()) {
            return true;
        }
    }
    return false;
}

} // namespace

int ReadConfigurationFrom(const SettingsStore& store) {
    Machine.UseExternalBIOS = 1;
    Machine.BootFromBIOS = 1;
    Machine.ScanSaveLib = 1;
    Machine.ConfiguredSaveMethod = 0;
    Machine.FlashIdSetting = 0;

    ReadNumber(store, settings::kBootFromBios, Machine.BootFromBIOS);
    ReadNumber(store, settings::kUseExternalBios, Machine.UseExternalBIOS);
    ReadNumber(store, settings::kSaveMethod, Machine.ConfiguredSaveMethod);
    ReadNumber(store, settings::kScanSaveLib, Machine.ScanSaveLib);
    // Two bytes, maker and device; anything wider names no part and leaves the default one.
    u32 flashId = 0;
    ReadNumber(store, settings::kFlashIdSetting, flashId);
    Machine.FlashIdSetting = flashId <= 0xFFFF ? static_cast<u16>(flashId) : 0;
    if (std::optional<std::string> bios = store.Text(settings::kBios)) {
        Machine.BiosFilePath = *bios;
    } else if (LauncherOptionsWritten(store)) {
        Machine.BiosFilePath.clear(); // options written without a BIOS: no path, not the default
    }

    ApplyFixedSettings();
    ApplyKeyBindings(ReadKeyBindingsFrom(store));
    return 1;
}

KeyBindings ReadKeyBindingsFrom(const SettingsStore& store) {
    return KeyBindingsFromSettings([&](const std::string& name) { return store.Text(name); });
}

void SaveKeyBindingsTo(SettingsStore& store, const KeyBindings& bindings) {
    WriteKeyBindings(bindings,
                     [&](const std::string& name, const std::string& value) { store.SetText(name, value); });
}
