// The registry store. Every call opens the key afresh: the launcher writes it while the
// emulator is not running, and values are few.
#include "host_common/registry_settings.h"

#include "host_common/settings_names.h"
#include "host_common/wide_text.h"

#include <windows.h>

#include <cstring>
#include <cwctype>
#include <vector>

namespace {

// The key is HKEY_CURRENT_USER\Software\<organisation>\<application>, where the application
// defaults to the emulator's own.
std::wstring KeyPath(const std::string& application = settings::kApplication) {
    return L"Software\\" + WideFromUtf8(settings::kOrganisation) + L"\\" + WideFromUtf8(application);
}

std::optional<RegistryValue> ReadRaw(const std::string& name) {
    return ReadUserRegistryValue(settings::kApplication, name);
}

void WriteRaw(const std::string& name, DWORD type, const void* data, DWORD size) {
    WriteUserRegistryValue(settings::kApplication, name, type, data, size);
}
bool IsText(DWORD type) {
    return type == REG_SZ || type == REG_EXPAND_SZ;
}

// Reads the raw bytes as wide characters, dropping an odd trailing byte. It then cuts at the first
// NUL, so a value stored with one or more terminators reads the same as one stored without.
std::wstring TextOf(const RegistryValue& raw) {
    std::wstring text(raw.bytes.size() / sizeof(wchar_t), L'\0');
    std::memcpy(text.data(), raw.bytes.data(), text.size() * sizeof(wchar_t));
    text.resize(std::wcslen(text.c_str())); // stored with or without the terminator
    return text;
}

// Accepts surrounding spaces or tabs, one sign, then only decimal digits; anything else, or a sign
// alone, gives no number. The value wraps at 32 bits and a minus takes the two's complement: " 12
// " gives 12, "-1" gives 4294967295 and "4294967296" gives 0.
std::optional<u32> ParseDecimal(const std::wstring& text) {
    size_t begin = text.find_first_not_of(L" \t");
    if (begin == std::wstring::npos) {
        return std::nullopt;
    }
    size_t end = text.find_last_not_of(L" \t") + 1;
    bool negative = text[begin] == L'-';
    if (negative || text[begin] == L'+') {
        ++begin;
    }
    if (begin == end) {
        return std::nullopt;
    }
    u64 number = 0;
    for (size_t i = begin; i < end; ++i) {
        if (!std::iswdigit(text[i])) {
            return std::nullopt;
        }
        number = number * 10 + (text[i] - L'0');
        number &= 0xFFFFFFFFull; // the low 32 bits, as a DWORD keeps them
    }
    return static_cast<u32>(negative ? 0 - number : number);
}

class RegistrySettings : public SettingsStore {
public:
    bool Exists() const override {
        HKEY key = nullptr;
        if (RegOpenKeyExW(HKEY_CURRENT_USER, KeyPath().c_str(), 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS) {
            return false;
        }
        RegCloseKey(key);
        return true;
    }

    std::optional<u32> Number(const std::string& name) const override {
        std::optional<RegistryValue> raw = ReadRaw(name);
        if (!raw) {
            return std::nullopt;
        }
        // A DWORD, or the first four bytes of a QWORD, is taken as stored. A number stored as text
        // is parsed. Any other type, or a value shorter than four bytes, reads as absent.
        if ((raw->type == REG_DWORD || raw->type == REG_QWORD) && raw->bytes.size() >= sizeof(u32)) {
            u32 value = 0;
            std::memcpy(&value, raw->bytes.data(), sizeof(value));
            return value;
        }
        return IsText(raw->type) ? ParseDecimal(TextOf(*raw)) : std::nullopt;
    }

    std::optional<std::string> Text(const std::string& name) const override {
        std::optional<RegistryValue> raw = ReadRaw(name);
        if (!raw) {
            return std::nullopt;
        }
        // A value of a non-text type exists but cannot be shown, so it reads as "?" rather than as
        // absent.
        if (!IsText(raw->type)) {
            return "?";
        }
        return Utf8FromWide(TextOf(*raw));
    }

    void SetNumber(const std::string& name, u32 value) override {
        DWORD dword = value;
        WriteRaw(name, REG_DWORD, &dword, sizeof(dword));
    }

    void SetText(const std::string& name, const std::string& value) override {
        std::wstring wide = WideFromUtf8(value);
        // The size includes the terminating NUL, as REG_SZ data usually does.
        WriteRaw(name, REG_SZ, wide.c_str(), static_cast<DWORD>((wide.size() + 1) * sizeof(wchar_t)));
    }
};

} // namespace

// A missing key or value gives nothing. The first query only asks for the size. While the read
// answers ERROR_MORE_DATA it is tried again with the reported size, up to four tries; any other
// error gives nothing.
std::optional<RegistryValue> ReadUserRegistryValue(const std::string& application, const std::string& name) {
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, KeyPath(application).c_str(), 0, KEY_QUERY_VALUE, &key) !=
        ERROR_SUCCESS) {
        return std::nullopt;
    }
    std::wstring valueName = WideFromUtf8(name);
    RegistryValue raw;
    DWORD type = REG_NONE;
    DWORD size = 0;
    LSTATUS status = RegQueryValueExW(key, valueName.c_str(), nullptr, &type, nullptr, &size);
    // The value may grow between the two calls; a few tries settle it.
    for (int attempt = 0; status == ERROR_SUCCESS && attempt < 4; ++attempt) {
        // The buffer gets one extra wide character of room, then is trimmed to the bytes actually
        // read.
        raw.bytes.resize(size + sizeof(wchar_t));
        DWORD got = size;
        status = RegQueryValueExW(key, valueName.c_str(), nullptr, &type, raw.bytes.data(), &got);
        if (status == ERROR_SUCCESS) {
            raw.bytes.resize(got);
            break;
        }
        if (status == ERROR_MORE_DATA) {
            size = got;
            status = ERROR_SUCCESS;
        }
    }
    RegCloseKey(key);
    if (status != ERROR_SUCCESS) {
        return std::nullopt;
    }
    raw.type = type;
    return raw;
}

// Creates the key when it is missing. A failure to open the key or write the value is dropped
// without notice.
void WriteUserRegistryValue(const std::string& application, const std::string& name, u32 type,
                            const void* data, u32 size) {
    HKEY key = nullptr;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, KeyPath(application).c_str(), 0, nullptr, 0, KEY_SET_VALUE,
                        nullptr, &key, nullptr) != ERROR_SUCCESS) {
        return;
    }
    RegSetValueExW(key, WideFromUtf8(name).c_str(), 0, type, static_cast<const BYTE*>(data), size);
    RegCloseKey(key);
}

std::unique_ptr<SettingsStore> OpenUserRegistrySettings() {
    return std::make_unique<RegistrySettings>();
}
