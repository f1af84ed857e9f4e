// The launch rules.
#include "launch_rules.h"

#include "file_filters.h"

namespace front {

// Joins each filter as "caption (patterns)" and puts ";;" only before the second and later ones.
// The two BIOS filters give "BIOS 文件 (*.bios *.bin);;所有文件 (*)". An empty span gives an empty
// string.
std::string FilterText(std::span<const FileFilter> filters) {
    std::string text;
    for (const FileFilter& filter : filters) {
        text += (text.empty() ? "" : ";;") + std::string(filter.caption) + " (" + filter.patterns + ")";
    }
    return text;
}

std::string FolderOf(const std::string& path) {
#ifdef _WIN32
    const std::size_t separator = path.find_last_of("/\\");
#else
    const std::size_t separator = path.find_last_of('/');
#endif
    // The separator itself is kept: on Windows "C:\games\a.gba" gives "C:\games\". A bare file
    // name with no separator gives an empty string.
    return separator == std::string::npos ? std::string() : path.substr(0, separator + 1);
}

std::string ControlCharactersAsSpaces(const std::string& utf8) {
    std::string text;
    text.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(utf8[i]);
        // U+0080..U+009F, the second block of control characters, is C2 80..C2 9F in UTF-8.
        const bool highControl =
            c == 0xC2 && i + 1 < utf8.size() && (static_cast<unsigned char>(utf8[i + 1]) & 0xE0) == 0x80;
        // Each byte below 0x20, each DEL, and each two-byte U+0080..U+009F sequence becomes one
        // space, so "a\tb" shows as "a b". Other bytes, including the rest of UTF-8, pass through
        // unchanged.
        if (c < 0x20 || c == 0x7F || highControl) {
            text += ' ';
            // The second byte of a high control is stepped over, so the pair yields one space
            // instead of a space followed by a stray continuation byte.
            i += highControl ? 1 : 0;
        } else {
            text += utf8[i];
        }
    }
    return text;
}

std::string EscapeMnemonics(const std::string& caption) {
    std::string text;
    for (char c : caption) {
        text += c;
        // "Load & Go" becomes "Load && Go".
        if (c == '&') {
            text += '&';
        }
    }
    return text;
}

} // namespace front
