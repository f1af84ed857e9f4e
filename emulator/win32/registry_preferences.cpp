// Every call opens the key afresh: values are few and change only on the player's command.
#include "win32/registry_preferences.h"

#include "host_common/settings_names.h"
#include "win32/wide_text.h"

#include <windows.h>

#include <cstdlib>
#include <cstring>

namespace {

std::wstring KeyPath() {
    return L"Software\\" + Wide(settings::kOrganisation) + L"\\Palimar_Win32";
}

// The value's type and bytes; nothing when the key or the value is missing.
std::optional<std::pair<DWORD, std::wstring>> Read(const char* name) {
    std::wstring valueName = Wide(name);
    DWORD type = REG_NONE;
    DWORD size = 0;
    if (RegGetValueW(HKEY_CURRENT_USER, KeyPath().c_str(), valueName.c_str(), RRF_RT_ANY | RRF_NOEXPAND,
                     &type, nullptr, &size) != ERROR_SUCCESS) {
        return std::nullopt;
    }
    std::wstring bytes((size + 1) / sizeof(wchar_t) + 1, L'\0');
    DWORD got = static_cast<DWORD>(bytes.size() * sizeof(wchar_t));
    if (RegGetValueW(HKEY_CURRENT_USER, KeyPath().c_str(), valueName.c_str(), RRF_RT_ANY | RRF_NOEXPAND,
                     &type, bytes.data(), &got) != ERROR_SUCCESS) {
        return std::nullopt;
    }
    bytes.resize(got / sizeof(wchar_t));
    if (type == REG_DWORD && got >= sizeof(DWORD)) {
        DWORD value = 0;
        std::memcpy(&value, bytes.data(), sizeof(value));
        return std::make_pair(type, std::to_wstring(value));
    }
    return std::make_pair(type, bytes);
}

void Write(const char* name, DWORD type, const void* data, size_t bytes) {
    HKEY key = nullptr;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, KeyPath().c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key,
                        nullptr) != ERROR_SUCCESS) {
        return; // the preference is not kept; the player's choice still applies for this run
    }
    RegSetValueExW(key, Wide(name).c_str(), 0, type, static_cast<const BYTE*>(data),
                   static_cast<DWORD>(bytes));
    RegCloseKey(key);
}

} // namespace

std::optional<u32> RegistryPreferences::Number(const char* name) const {
    auto value = Read(name);
    if (!value || value->first != REG_DWORD) {
        return value ? std::optional<u32>(0) : std::nullopt; // another type reads as 0, as a bad text would
    }
    return static_cast<u32>(std::wcstoul(value->second.c_str(), nullptr, 10));
}

std::optional<bool> RegistryPreferences::Flag(const char* name) const {
    std::optional<u32> number = Number(name);
    return number ? std::optional<bool>(*number != 0) : std::nullopt;
}

std::vector<std::string> RegistryPreferences::List(const char* name) const {
    std::vector<std::string> values;
    auto value = Read(name);
    if (!value || value->first != REG_MULTI_SZ) {
        return values;
    }
    const std::wstring& all = value->second;
    for (size_t start = 0; start < all.size();) {
        size_t end = all.find(L'\0', start);
        if (end == std::wstring::npos) {
            end = all.size();
        }
        if (end > start) {
            values.push_back(Utf8(all.substr(start, end - start)));
        }
        start = end + 1;
    }
    return values;
}

void RegistryPreferences::SetNumber(const char* name, u32 value) {
    DWORD dword = value;
    Write(name, REG_DWORD, &dword, sizeof(dword));
}

void RegistryPreferences::SetFlag(const char* name, bool value) {
    SetNumber(name, value ? 1 : 0);
}

void RegistryPreferences::SetList(const char* name, const std::vector<std::string>& values) {
    std::wstring all;
    for (const std::string& value : values) {
        all += Wide(value);
        all.push_back(L'\0');
    }
    all.push_back(L'\0');
    Write(name, REG_MULTI_SZ, all.data(), all.size() * sizeof(wchar_t));
}
