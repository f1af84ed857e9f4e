// UTF-8 (the sources' and the core's texts) to and from UTF-16 (the wide Win32 calls).
#pragma once

#include <string>

std::wstring Wide(const std::string& utf8);
std::string Utf8(const std::wstring& wide);
