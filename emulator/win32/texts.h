// The captions and messages of the Win32 window in the player's language: the sources' Chinese
// texts, or their English translations (generated from i18n/palimar_en.ts at build time). The
// choice is kept with the launcher's options, so both programs show the same language.
#pragma once

#include "host_common/player_commands.h"

#include <string>
#include <vector>

enum class Language { kChinese, kEnglish };

Language StoredLanguage();
void StoreLanguage(Language language);
void UseLanguage(Language language);
Language CurrentLanguage();

// A caption in the current language; a text without translation stays as it is.
std::wstring Caption(const std::string& source);
// A message: the whole text if it has a translation, otherwise line by line, where a line that
// ends in a value after a space or a colon may be translated as "<head> %1" / "<head>：%1".
std::wstring Message(const std::string& source);
// A player text: a caption with its "%1" filled in, or a whole message.
std::wstring TextOf(const PlayerText& text);
// Replaces "%1", "%2", ... by the arguments.
std::wstring Fill(std::wstring text, const std::vector<std::wstring>& arguments);
