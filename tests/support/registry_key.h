// A registry key of the current user for tests under Wine: emptied around each test, values
// written with a type of the test's choice and their stored types read back.
#pragma once

#include <windows.h>

#include <string>

class TestRegistryKey {
public:
    explicit TestRegistryKey(const wchar_t* path) : path(path) { RegDeleteTreeW(HKEY_CURRENT_USER, path); }
    ~TestRegistryKey() { RegDeleteTreeW(HKEY_CURRENT_USER, path); }

    bool PutString(const wchar_t* name, const std::wstring& text) const {
        HKEY key = nullptr;
        if (RegCreateKeyExW(HKEY_CURRENT_USER, path, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr) !=
            ERROR_SUCCESS) {
            return false;
        }
        LSTATUS status = RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                                        static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
        RegCloseKey(key);
        return status == ERROR_SUCCESS;
    }

    DWORD StoredType(const wchar_t* name) const {
        DWORD type = REG_NONE;
        RegGetValueW(HKEY_CURRENT_USER, path, name, RRF_RT_ANY, &type, nullptr, nullptr);
        return type;
    }

private:
    const wchar_t* path;
};
