#include "win32/texts.h"

#include "win32/wide_text.h"

std::wstring Caption(const std::string& source) {
    return Wide(source);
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
        return Caption(text.source);
    }
    return Fill(Caption(text.source), {Wide(*text.argument)});
}
