// settings.ini through the system's profile functions. They keep a file in UTF-16 only when it
// starts with the UTF-16LE byte-order mark, and write the ANSI code page otherwise (a Chinese
// path would be lost), so the file is created with the mark, and an older file without it is
// converted before it is first written.
#pragma once

#include "common/recent_history.h"

#include <string>

class Utf16IniFile : public front::IniStore {
public:
    explicit Utf16IniFile(std::wstring path) : path_(std::move(path)) {}

    bool Exists() const override;
    void CreateIfMissing() override;
    std::optional<std::string> Value(const std::string& section, const std::string& key) const override;
    void SetValue(const std::string& section, const std::string& key, const std::string& value) override;
    void Remove(const std::string& section, const std::string& key) override;
    std::vector<std::string> Keys(const std::string& section) const override;

    const std::wstring& Path() const { return path_; }

private:
    std::wstring path_;
};
