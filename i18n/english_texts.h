// The English translations without a toolkit, for the Win32 programs: the same translations as
// the Qt programs carry, taken from palimar_en.ts when the program is built.
#pragma once

#include <string>

namespace language {

// The English of a caption or message written in Chinese (UTF-8): the whole text if it has a
// translation, otherwise line by line, where a line that ends in a value after a space or a colon
// may be translated as "<head> %1" / "<head>：%1". What has no translation stays as it is.
std::string EnglishOf(const std::string& chinese);
// Whether the whole text, or each line of it with Chinese in it, has a translation.
bool HasEnglish(const std::string& chinese);

} // namespace language
