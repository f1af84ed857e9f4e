// The language choice.
#include "language_choice.h"

#include "host_common/settings_names.h"
#include "host_common/settings_store.h"
#include "i18n/english_texts.h"
#include "wide_text.h"

namespace {

constexpr const char* kEnglishCode = "en";
constexpr const char* kChineseCode = "zh_CN";

// The choice for the whole process; it stays false (Chinese) until ReadLanguageChoice or
// StoreLanguageChoice sets it.
bool english = false;

} // namespace

bool EnglishChosen() {
    return english;
}

void ReadLanguageChoice(const SettingsStore& store) {
    // Only the exact code "en" selects English; a missing or different value leaves Chinese.
    english = store.Text(settings::kLanguage) == kEnglishCode;
}

void StoreLanguageChoice(SettingsStore& store, bool chooseEnglish) {
    english = chooseEnglish;
    store.SetText(settings::kLanguage, english ? kEnglishCode : kChineseCode);
}

// The language is chosen on the UTF-8 text, and only then is the result widened, so both languages
// go through the same conversion.
std::wstring Tr(const std::string& chinese) {
    return WideFromUtf8(english ? language::EnglishOf(chinese) : chinese);
}
