// The libretro `.cht` format: `key = value` lines, values in double quotes or bare.
#include "cheats/cheat_text.h"

#include "cheats/code_lines.h"

#include <map>

namespace {

// Six digits allow indexes up to 999,999, well inside u32, so ParseIndex cannot overflow.
constexpr size_t kMostIndexDigits = 6; // a million cheats: more is not a cheat file

// The file's reader ends a quoted value at the next quote and knows no escapes, so quotes and
// line breaks cannot be written inside one.
std::string Quotable(std::string_view text, char lineBreak) {
    // Double quotes become single quotes, tabs become spaces, carriage returns are dropped and
    // line feeds become lineBreak; for example a code "A\nB" is written as "A+B".
    std::string out;
    for (char c : text) {
        if (c == '"') {
            out += '\'';
        } else if (c == '\n') {
            out += lineBreak;
        } else if (c != '\r') {
            out += c == '\t' ? ' ' : c;
        }
    }
    return out;
}

struct KeyValue {
    std::string_view key;
    std::string_view value;
};

// Splits at the first '='. A quoted value runs to the next quote, or to the line's end when no
// quote closes it; a bare value stops at the first space, tab or '#', so `enable = true # on`
// gives "true".
bool SplitKeyValue(std::string_view line, KeyValue& out) {
    const size_t equals = line.find('=');
    if (equals == std::string_view::npos) {
        return false;
    }
    out.key = TrimSpaces(line.substr(0, equals));
    std::string_view value = TrimSpaces(line.substr(equals + 1));
    if (!value.empty() && value.front() == '"') {
        value.remove_prefix(1);
        value = value.substr(0, value.find('"'));
    } else {
        value = value.substr(0, value.find_first_of(" \t#"));
    }
    out.value = value;
    return true;
}

// Only decimal digits are accepted, with no sign; leading zeros are allowed, so cheat007_desc and
// cheat7_desc fill the same entry.
bool ParseIndex(std::string_view digits, u32& index) {
    if (digits.empty() || digits.size() > kMostIndexDigits) {
        return false;
    }
    index = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') {
            return false;
        }
        index = index * 10 + static_cast<u32>(c - '0');
    }
    return true;
}

// `cheatI_field`: the index and the field.
bool SplitCheatKey(std::string_view key, u32& index, std::string_view& field) {
    // The key "cheats" also starts with this prefix but has no underscore after it, so it is
    // rejected here and handled by its own test.
    constexpr std::string_view kPrefix = "cheat";
    if (key.substr(0, kPrefix.size()) != kPrefix) {
        return false;
    }
    key.remove_prefix(kPrefix.size());
    const size_t underscore = key.find('_');
    if (underscore == std::string_view::npos || !ParseIndex(key.substr(0, underscore), index)) {
        return false;
    }
    field = key.substr(underscore + 1);
    return true;
}

// Visits, in file order, each line that is non-empty once trimmed, does not start with '#' and
// contains an '='.
template <typename Visit> void ForEachKey(std::string_view text, Visit visit) {
    while (!text.empty()) {
        const size_t end = text.find('\n');
        const std::string_view line = TrimSpaces(text.substr(0, end));
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        KeyValue kv;
        if (!line.empty() && line.front() != '#' && SplitKeyValue(line, kv)) {
            visit(kv);
        }
    }
}

} // namespace

std::string FormatChtText(const CheatList& list) {
    std::string text = "cheats = " + std::to_string(list.size()) + "\n";
    for (size_t i = 0; i < list.size(); ++i) {
        const CheatEntry& entry = list[i];
        const std::string key = "cheat" + std::to_string(i) + "_";
        text += "\n" + key + "desc = \"" + Quotable(entry.description, ' ') + "\"\n";
        text += key + "code = \"" + Quotable(entry.code, '+') + "\"\n";
        text += key + "enable = " + (entry.enabled ? "true" : "false") + "\n";
        if (entry.format != CheatFormat::kAuto) {
            text += key + "format = \"" + CheatFormatKey(entry.format) + "\"\n";
        }
    }
    return text;
}

bool IsChtText(std::string_view text) {
    bool found = false;
    // Keeps scanning after a match; the flag only records whether any line qualified.
    ForEachKey(text, [&](const KeyValue& kv) {
        u32 index = 0;
        std::string_view field;
        found = found || kv.key == "cheats" || SplitCheatKey(kv.key, index, field);
    });
    return found;
}

CheatList ParseChtText(std::string_view text) {
    struct Fields {
        CheatEntry entry;
        bool present = false;
    };
    // The map orders the cheats by index whatever the order in the file, and a repeated key
    // overwrites the earlier value.
    std::map<u32, Fields> cheats;
    u32 count = 0;
    bool counted = false;
    ForEachKey(text, [&](const KeyValue& kv) {
        u32 index = 0;
        std::string_view field;
        if (kv.key == "cheats") {
            // The last "cheats" line decides; a value that is not a plain number clears the limit
            // instead of setting it.
            counted = ParseIndex(kv.value, count);
        } else if (SplitCheatKey(kv.key, index, field)) {
            Fields& fields = cheats[index];
            if (field == "desc") {
                fields.entry.description = std::string(kv.value);
                fields.present = true;
            } else if (field == "code") {
                fields.entry.code = std::string(kv.value);
                fields.present = true;
            } else if (field == "enable") {
                // Any other value, "TRUE" or "yes" included, leaves the cheat disabled.
                fields.entry.enabled = kv.value == "true" || kv.value == "1";
            } else if (field == "format") {
                fields.entry.format = CheatFormatFromKey(kv.value).value_or(CheatFormat::kAuto);
            }
        }
    });
    CheatList list;
    for (auto& [index, fields] : cheats) {
        // An index with only enable or format keys is dropped, as is any index at or past a parsed
        // count: with cheats = 2, the cheat2_ entries are left out.
        if (fields.present && (!counted || index < count)) {
            list.push_back(std::move(fields.entry));
        }
    }
    return list;
}

CheatList ParseCheatText(std::string_view text) {
    return IsChtText(text) ? ParseChtText(text) : ParsePlainCheatList(text);
}
