/*
 * Reads the emulator's options and key bindings from the user's registry settings and writes key
 * bindings back there, opening those settings anew on each call. The BIOS path is then resolved
 * against the executable's own folder.
 */
#include "win32/configuration.h"

#include "core/machine_state.h"
#include "host_common/configuration_reading.h"
#include "host_common/data_folder.h"
#include "host_common/registry_settings.h"
#include "win32/wide_text.h"

#include <windows.h>

#include <filesystem>

void ReadConfigurationAndBios() {
    ReadConfigurationFrom(*OpenUserRegistrySettings());
    // FindBios starts from whatever path the read just left in Machine.BiosFilePath, so the read
    // has to come first.
    Machine.BiosFilePath = FindBios(Machine.BiosFilePath, ProgramFolder());
}

KeyBindings ReadKeyBindings() {
    return ReadKeyBindingsFrom(*OpenUserRegistrySettings());
}

void SaveKeyBindings(const KeyBindings& bindings) {
    SaveKeyBindingsTo(*OpenUserRegistrySettings(), bindings);
}

std::string ProgramFolder() {
    std::wstring path(MAX_PATH, L'\0');
    // GetModuleFileNameW truncates when the buffer is too small and then returns the buffer's
    // size. So length < size means the whole path fit; otherwise the buffer doubles (260, 520,
    // 1040, ...) and the call repeats.
    for (;;) {
        DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length < path.size()) {
            path.resize(length);
            break;
        }
        path.resize(path.size() * 2);
    }
    return Utf8(std::filesystem::path(path).parent_path().wstring());
}
