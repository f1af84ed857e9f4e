#include "win32/texts.h"

#include "host_common/registry_settings.h"
#include "host_common/settings_names.h"
#include "win32/wide_text.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <string_view>

namespace {

struct Translation {
    std::string_view source;
    std::string_view english;
};

// Sorted by the sources' bytes.
constexpr Translation kEnglish[] = {
#include "palimar_en_table.inc"
};

constexpr const char* kEnglishCode = "en";
constexpr const char* kChineseCode = "zh_CN";

Language current = Language::kChinese;

std::optional<std::string> Lookup(std::string_view source) {
    auto found = std::lower_bound(std::begin(kEnglish), std::end(kEnglish), source,
                                  [](const Translation& t, std::string_view s) { return t.source < s; });
    if (found == std::end(kEnglish) || found->source != source) {
        return std::nullopt;
    }
    return std::string(found->english);
}

std::string ReplaceFirstMarker(std::string pattern, const std::string& value) {
    size_t at = pattern.find("%1");
    return at == std::string::npos ? pattern : pattern.replace(at, 2, value);
}

// One line: itself, or a head with a value after a space or a colon ("SRAM 64KB", "错误代码：129");
// the value may hold spaces itself, so the shortest value is tried first.
std::string EnglishOfLine(const std::string& line) {
    if (std::optional<std::string> whole = Lookup(line)) {
        return *whole;
    }
    constexpr std::string_view kSeparators[] = {" ", ":", "："};
    std::vector<std::pair<size_t, size_t>> cuts; // position and length of each separator
    for (std::string_view separator : kSeparators) {
        for (size_t at = line.find(separator); at != std::string::npos; at = line.find(separator, at + 1)) {
            if (at > 0) {
                cuts.emplace_back(at, separator.size());
            }
        }
    }
    std::sort(cuts.rbegin(), cuts.rend());
    for (auto [at, length] : cuts) {
        if (std::optional<std::string> pattern = Lookup(line.substr(0, at + length) + "%1")) {
            return ReplaceFirstMarker(*pattern, line.substr(at + length));
        }
    }
    return line;
}

std::string EnglishOf(const std::string& source) {
    if (std::optional<std::string> whole = Lookup(source)) {
        return *whole;
    }
    std::string english;
    for (size_t start = 0;;) {
        size_t end = source.find('\n', start);
        english += EnglishOfLine(source.substr(start, end - start));
        if (end == std::string::npos) {
            return english;
        }
        english += '\n';
        start = end + 1;
    }
}

} // namespace

Language StoredLanguage() {
    std::optional<std::string> code = OpenUserRegistrySettings()->Text(settings::kLanguage);
    return code && *code == kEnglishCode ? Language::kEnglish : Language::kChinese;
}

void StoreLanguage(Language language) {
    OpenUserRegistrySettings()->SetText(settings::kLanguage,
                                        language == Language::kEnglish ? kEnglishCode : kChineseCode);
}

void UseLanguage(Language language) {
    current = language;
}

Language CurrentLanguage() {
    return current;
}

std::wstring Caption(const std::string& source) {
    if (current == Language::kChinese) {
        return Wide(source);
    }
    return Wide(Lookup(source).value_or(source));
}

std::wstring Message(const std::string& source) {
    return Wide(current == Language::kChinese ? source : EnglishOf(source));
}

std::wstring Fill(std::wstring text, const std::vector<std::wstring>& arguments) {
    for (size_t i = arguments.size(); i-- > 0;) { // %10 before %1
        std::wstring marker = L"%" + std::to_wstring(i + 1);
        for (size_t at = text.find(marker); at != std::wstring::npos;
             at = text.find(marker, at + arguments[i].size())) {
            text.replace(at, marker.size(), arguments[i]);
        }
    }
    return text;
}

std::wstring TextOf(const PlayerText& text) {
    if (!text.argument) {
        return Message(text.source);
    }
    return Fill(Caption(text.source), {Wide(*text.argument)});
}
