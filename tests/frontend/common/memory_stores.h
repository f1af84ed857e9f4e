// In-memory stand-ins for the two settings stores of the launcher, so the shared rules are tested
// without a toolkit and without touching the user's settings.
#pragma once

#include "common/recent_history.h"
#include "host_common/settings_store.h"

#include <map>
#include <string>
#include <utility>
#include <variant>

namespace fronttest {

// MemorySettings keeps every name in one map whose value is either a number or text, so a name
// holds only the kind last set: SetText after SetNumber on the same name replaces the number.
class MemorySettings : public SettingsStore {
public:
    using Value = std::variant<u32, std::string>;

    // The store counts as existing once any value has been set; an empty map reads as no store at
    // all.
    bool Exists() const override { return !values.empty(); }
    std::optional<u32> Number(const std::string& name) const override {
        const auto found = values.find(name);
        // A name that holds text reads as absent through Number, so a test can put text where a
        // number is expected and watch the caller fall back to its default.
        if (found == values.end() || !std::holds_alternative<u32>(found->second)) {
            return std::nullopt;
        }
        return std::get<u32>(found->second);
    }
    std::optional<std::string> Text(const std::string& name) const override {
        const auto found = values.find(name);
        if (found == values.end()) {
            return std::nullopt;
        }
        // A name that holds a number is not absent through Text: it reads back as "?".
        return std::holds_alternative<std::string>(found->second) ? std::get<std::string>(found->second)
                                                                  : "?";
    }
    void SetNumber(const std::string& name, u32 value) override { values[name] = value; }
    void SetText(const std::string& name, const std::string& value) override { values[name] = value; }

    std::map<std::string, Value> values;
};

// MemoryIni keys each value by its (section, key) pair.
class MemoryIni : public front::IniStore {
public:
    using Key = std::pair<std::string, std::string>; // section, key

    bool Exists() const override { return exists; }
    // The exists flag is kept apart from the values: CreateIfMissing and SetValue both raise it,
    // and Remove never lowers it, so removing the last value still leaves an existing file.
    void CreateIfMissing() override { exists = true; }
    std::optional<std::string> Value(const std::string& section, const std::string& key) const override {
        const auto found = values.find({section, key});
        return found == values.end() ? std::nullopt : std::optional<std::string>(found->second);
    }
    void SetValue(const std::string& section, const std::string& key, const std::string& value) override {
        exists = true;
        values[{section, key}] = value;
    }
    void Remove(const std::string& section, const std::string& key) override { values.erase({section, key}); }
    // The whole map is scanned; keys come back in the map's sorted order of (section, key), not in
    // the order they were set.
    std::vector<std::string> Keys(const std::string& section) const override {
        std::vector<std::string> keys;
        for (const auto& [name, value] : values) {
            if (name.first == section) {
                keys.push_back(name.second);
            }
        }
        return keys;
    }

    bool exists = false;
    std::map<Key, std::string> values;
};

} // namespace fronttest
