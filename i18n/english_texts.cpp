// The translations table and the line rules.
#include "i18n/english_texts.h"

#include <algorithm>
#include <map>
#include <optional>

namespace language {
namespace {

const std::map<std::string, std::string>& Table() {
    static const std::map<std::string, std::string> table{
#include "english_texts_table.inc"
    };
    return table;
}

std::optional<std::string> Lookup(const std::string& source) {
    const auto found = Table().find(source);
    return found == Table().end() ? std::nullopt : std::optional<std::string>(found->second);
}

// Whether a value separator (a space, ':' or '：') ends at byte at, after the start of the line.
bool SeparatorEndsAt(const std::string& line, std::size_t at) {
    static const std::string kWideColon = "：";
    const std::size_t wide = kWideColon.size();
    return line[at] == ' ' || line[at] == ':' ||
           (at >= wide && line.compare(at + 1 - wide, wide, kWideColon) == 0);
}

// One line: itself, or a head with a value after a separator; the value may hold separators itself,
// so the shortest value is tried first.
std::optional<std::string> EnglishOfLine(const std::string& line) {
    if (std::optional<std::string> whole = Lookup(line)) {
        return whole;
    }
    for (std::size_t at = line.size(); at-- > 1;) {
        if (!SeparatorEndsAt(line, at)) {
            continue;
        }
        if (std::optional<std::string> pattern = Lookup(line.substr(0, at + 1) + "%1")) {
            const std::size_t slot = pattern->find("%1");
            return slot == std::string::npos ? *pattern : pattern->replace(slot, 2, line.substr(at + 1));
        }
    }
    return std::nullopt;
}

bool IsAscii(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// The English, and whether every line with Chinese in it had a translation.
std::pair<std::string, bool> Translate(const std::string& source) {
    if (std::optional<std::string> whole = Lookup(source)) {
        return {*whole, true};
    }
    std::string english;
    bool complete = true;
    for (std::size_t start = 0;;) {
        const std::size_t end = source.find('\n', start);
        const std::string line =
            source.substr(start, end == std::string::npos ? std::string::npos : end - start);
        const std::optional<std::string> translated = EnglishOfLine(line);
        complete = complete && (translated || IsAscii(line));
        english += translated.value_or(line);
        if (end == std::string::npos) {
            return {english, complete};
        }
        english += '\n';
        start = end + 1;
    }
}

} // namespace

std::string EnglishOf(const std::string& chinese) {
    return Translate(chinese).first;
}

bool HasEnglish(const std::string& chinese) {
    return Translate(chinese).second;
}

} // namespace language
