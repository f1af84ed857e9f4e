// Every call opens the key afresh: values are few and change only on the player's command.
#include "win32/registry_preferences.h"

#include "host_common/registry_settings.h"
#include "host_common/wide_text.h"

#include <windows.h>

#include <cstring>

namespace {

// One key name for every value this class reads or writes; each Read or Write opens it by this
// name.
constexpr const char* kPreferencesKey = "Palimar_Win32";

std::optional<RegistryValue> Read(const char* name) {
    return ReadUserRegistryValue(kPreferencesKey, name);
}

// The byte count is narrowed to u32; what is written here is one DWORD or one joined list.
void Write(const char* name, DWORD type, const void* data, size_t bytes) {
    // A failure keeps the preference for this run only; the player's choice still applies.
    WriteUserRegistryValue(kPreferencesKey, name, type, data, static_cast<u32>(bytes));
}

} // namespace

std::optional<u32> RegistryPreferences::Number(const char* name) const {
    std::optional<RegistryValue> value = Read(name);
    if (!value) {
        return std::nullopt;
    }
    // A value of another type, or one shorter than a DWORD, gives 0 rather than nullopt, so the
    // caller's default applies only when the value is absent.
    if (value->type != REG_DWORD || value->bytes.size() < sizeof(DWORD)) {
        return 0; // another type reads as 0, as a bad text would
    }
    DWORD number = 0;
    // Copied byte by byte because the buffer need not be aligned for a DWORD read.
    std::memcpy(&number, value->bytes.data(), sizeof(number));
    return number;
}

std::optional<bool> RegistryPreferences::Flag(const char* name) const {
    std::optional<u32> number = Number(name);
    // Any nonzero number is true; an absent value stays absent, so the caller can tell unset from
    // false.
    return number ? std::optional<bool>(*number != 0) : std::nullopt;
}

std::vector<std::string> RegistryPreferences::List(const char* name) const {
    std::vector<std::string> values;
    std::optional<RegistryValue> value = Read(name);
    if (!value || value->type != REG_MULTI_SZ) {
        return values;
    }
    // An odd trailing byte is dropped by the division.
    std::wstring all(value->bytes.size() / sizeof(wchar_t), L'\0');
    std::memcpy(all.data(), value->bytes.data(), all.size() * sizeof(wchar_t));
    // Splits at each NUL: "a\0b\0\0" gives "a" and "b"; empty pieces, including the list's final
    // terminator, are skipped.
    for (size_t start = 0; start < all.size();) {
        size_t end = all.find(L'\0', start);
        if (end == std::wstring::npos) {
            end = all.size();
        }
        if (end > start) {
            values.push_back(Utf8FromWide(all.substr(start, end - start)));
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
        all += WideFromUtf8(value);
        all.push_back(L'\0');
    }
    // Each value ends in a NUL and one more NUL ends the list; an empty list is written as a lone
    // NUL, which List reads back as no values.
    all.push_back(L'\0');
    Write(name, REG_MULTI_SZ, all.data(), all.size() * sizeof(wchar_t));
}
