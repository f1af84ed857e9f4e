// What the two Open dialogs offer: the games and the BIOS images.
#pragma once

#include <array>
#include <span>
#include <string>

namespace front {

struct FileFilter {
    const char* caption;
    const char* patterns; // separated by spaces
};

#ifdef _WIN32
// The Windows build has no archive library: offering archives would only lead to a refusal.
inline constexpr std::array<FileFilter, 1> kGameFilters{{{"GBA ROM 文件", "*.gba *.agb"}}};
#else
inline constexpr std::array<FileFilter, 1> kGameFilters{{{"GBA ROM 文件", "*.gba *.agb *.zip *.7z *.gz"}}};
#endif
inline constexpr const char* kGameExtension = "gba";
inline constexpr std::array<FileFilter, 2> kBiosFilters{{{"BIOS 文件", "*.bios *.bin"}, {"所有文件", "*"}}};
inline constexpr const char* kBiosExtension = "bios";

// "caption (patterns);;caption (patterns)", the form in which the filters are translated.
std::string FilterText(std::span<const FileFilter> filters);

} // namespace front
