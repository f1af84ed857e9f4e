// The launch of the emulator: where it is, the command line it is given, and what a launch
// leaves behind (the last folder, the history).
#pragma once

#include <optional>
#include <string>

namespace front {

#ifdef _WIN32
inline constexpr const char* kEmulatorFileName = "Palimar_Win32.exe";
#else
inline constexpr const char* kEmulatorFileName = "Palimar_Win32";
#endif

// The emulator's exit code when its start-up failed (the file could not be loaded, no BIOS, ...).
inline constexpr int kEmulatorStartUpFailed = 255;
// What a launcher reports when the emulator could not be started or did not end normally.
inline constexpr int kLaunchFailed = -1;

// The emulator takes everything after its own name on the command line as the game's path, less
// one leading and one trailing double quote, so nothing inside the path is escaped: a double
// quote, the emulator's path, a double quote, a space, a double quote, the game's path, a double
// quote. Nothing when that would be longer than maxLength characters (UTF-16 code units for a
// Windows command line).
template <class Text>
std::optional<Text> EmulatorCommandLine(const Text& emulator, const Text& image, std::size_t maxLength) {
    using Char = typename Text::value_type;
    const Char quote = '"';
    Text line = quote + emulator + quote + Char(' ') + quote + image + quote;
    if (line.size() > maxLength) {
        return std::nullopt;
    }
    return line;
}

// A game opened through the dialog (or named on the command line) joins the history when the
// emulator ran it: not when the emulator's start-up failed, and not when it could not start.
inline bool JoinsHistory(bool fromOpenDialog, int exitCode) {
    return fromOpenDialog && exitCode != kEmulatorStartUpFailed && exitCode != kLaunchFailed;
}

// The folder part of a path with its trailing separator ('/' or, on Windows, '\').
std::string FolderOf(const std::string& path);

// A history item shows its path; control characters (a line break would break the menu, a tab
// would start a shortcut text) show as spaces.
std::string ControlCharactersAsSpaces(const std::string& utf8);
// '&' would be taken as a mnemonic: doubled.
std::string EscapeMnemonics(const std::string& caption);

} // namespace front
