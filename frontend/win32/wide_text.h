// UTF-8 <-> UTF-16 for the wide Windows interfaces. Never fails: what does not convert becomes
// U+FFFD.
#pragma once

#include <string>

std::wstring WideFromUtf8(const std::string& utf8);
std::string Utf8FromWide(const std::wstring& wide);
