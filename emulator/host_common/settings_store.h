// The emulator's options where the platform keeps them: the user's registry key on Windows,
// the user's settings file elsewhere. Both programs and both toolkits reach them through this.
#pragma once

#include "core/types.h"

#include <optional>
#include <string>

class SettingsStore {
public:
    virtual ~SettingsStore() = default;

    // The key (or file) exists, even without values.
    virtual bool Exists() const = 0;
    // A whole number (a DWORD, or a text holding a decimal number); nothing when the value is
    // missing or holds something else. Wider numbers keep their low 32 bits, as a DWORD would.
    virtual std::optional<u32> Number(const std::string& name) const = 0;
    // A text in UTF-8; nothing when the value is missing. A value that is no single text (a
    // list, a number in the registry) reads as "?", which names no key and no file.
    virtual std::optional<std::string> Text(const std::string& name) const = 0;
    virtual void SetNumber(const std::string& name, u32 value) = 0;
    virtual void SetText(const std::string& name, const std::string& value) = 0;
};
