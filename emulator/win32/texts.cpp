/*
 * Keeps the window's language in a file-wide variable, Chinese until UseLanguage changes it, and
 * turns the sources' UTF-8 texts into wide strings either as they are or through the generated
 * English table. StoredLanguage only reads the shared registry setting and does not switch the
 * texts, so a caller reads it and then passes it to UseLanguage. Caption and Message both go
 * through the same lookup here.
 */
#include "win32/texts.h"

#include "host_common/registry_settings.h"
#include "host_common/settings_names.h"
#include "host_common/wide_text.h"
#include "i18n/english_texts.h"

namespace {

constexpr const char* kEnglishCode = "en";
constexpr const char* kChineseCode = "zh_CN";

Language current = Language::kChinese;

std::wstring InLanguage(const std::string& source) {
    return WideFromUtf8(current == Language::kChinese ? source : language::EnglishOf(source));
}

} // namespace

Language StoredLanguage() {
    std::optional<std::string> code = OpenUserRegistrySettings()->Text(settings::kLanguage);
    // Any stored code other than the English one, and no stored value at all, read as Chinese.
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
    return InLanguage(source);
}

std::wstring Message(const std::string& source) {
    return InLanguage(source);
}

std::wstring Fill(std::wstring text, const std::vector<std::wstring>& arguments) {
    for (size_t i = arguments.size(); i-- > 0;) { // %10 before %1
        std::wstring marker = L"%" + std::to_wstring(i + 1);
        // The search resumes after the inserted argument, so an argument containing its own marker
        // is not replaced again; "%1-%1" with "a" gives "a-a".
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
    // A text with an argument is treated as a caption with one %1; the argument is translated too
    // only when translateArgument is set, otherwise it is shown as given.
    return Fill(Caption(text.source),
                {text.translateArgument ? Caption(*text.argument) : WideFromUtf8(*text.argument)});
}
