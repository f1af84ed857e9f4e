// The language of the captions and messages: Chinese (the texts as written in the sources) or
// English (their translations). The choice is kept in the shared settings, so the launcher and
// the emulator show the same language.
#pragma once

#include <QString>

class QMenu;
class QObject;
class QWidget;

namespace language {

enum class Language { kChinese, kEnglish };

Language StoredLanguage();
void StoreLanguage(Language language);
// Loads or unloads the English translations for the whole program.
void Install(Language language);
Language Current();

// A caption in the current language; a text without translation stays as it is.
QString Tr(const char* source);
QString Tr(const QString& source);
// A message: the whole text if it has a translation, otherwise line by line, where a line
// that ends in a value after a space or a colon may be translated as "<head> %1" / "<head>：%1".
QString TrMessage(const QString& source);
// For the completeness test: whether the English translations cover this caption or message
// (whole, or each line with Chinese in it, values after a space or colon included).
bool HasTranslation(const QString& source);

// Widgets whose captions are data (file paths) or already bilingual carry this property.
inline constexpr const char* kFixedCaption = "palimarFixedCaption";
// Shows every caption under root (menu items, labels, buttons, window titles) in the current
// language. The Chinese source of each caption is remembered on first sight, so the walk can
// go either way and picks up captions created later.
void Retranslate(QWidget* root);
// Adds the "语言 / Language" sub-menu with its two choices; choosing one stores it and
// retranslates the window of the menu at once.
QMenu* AddLanguageMenu(QMenu* parent);
// The Chinese source of a caption seen by Retranslate (the text itself for one never seen).
QString SourceOf(const QObject* object, const QString& text);

} // namespace language
