// Reading and writing cheat files.
#include "cheats/cheat_file.h"

#include "backup/atomic_file.h"
#include "backup/save_file.h"
#include "cheats/cheat_text.h"
#include "core/file_access.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

namespace {

// Far beyond any cheat list (the largest published files are a few hundred KB).
constexpr size_t kMostFileBytes = 4u << 20;

} // namespace

// Returns whatever BuildFileNameBesideSave reports, so a cheat file is named by the same rule as
// the save files.
bool BuildCheatFileName(const std::string& romPath, std::string& name) {
    return BuildFileNameBesideSave(romPath, "cht", name);
}

CheatFileResult ReadCheatFile(const std::string& path, CheatList& list) {
    std::error_code error;
    const std::filesystem::path file = PathFromUtf8(path);
    // The non-throwing overload returns false both when nothing is there and when the status
    // cannot be read, so both cases report kMissing.
    if (!std::filesystem::exists(file, error)) {
        return CheatFileResult::kMissing;
    }
    // Directories and other entries that are not regular files are reported as unreadable rather
    // than parsed.
    if (!std::filesystem::is_regular_file(file, error)) {
        return CheatFileResult::kUnreadable;
    }
    std::vector<u8> bytes;
    if (!ReadFileBytes(path, bytes, kMostFileBytes)) {
        return CheatFileResult::kUnreadable;
    }
    // The bytes go into the string unchanged, with no encoding conversion.
    const std::string text(bytes.begin(), bytes.end());
    // kTooLarge is returned only when the read succeeded yet gave back more than the limit of 4u
    // << 20 = 4,194,304 bytes.
    if (text.size() > kMostFileBytes) {
        return CheatFileResult::kTooLarge;
    }
    // The caller's list is replaced only on kRead; every other result leaves it as it was.
    list = ParseCheatText(text);
    return CheatFileResult::kRead;
}

bool WriteCheatFile(const std::string& path, const CheatList& list) {
    const std::string text = FormatChtText(list);
    return static_cast<bool>(
        ReplaceFileContents(path, reinterpret_cast<const u8*>(text.data()), text.size()));
}

const char* CheatFileProblem(CheatFileResult result) {
    switch (result) {
    case CheatFileResult::kMissing:
        return "the file does not exist";
    case CheatFileResult::kUnreadable:
        return "the file cannot be read";
    case CheatFileResult::kTooLarge:
        return "the file is too large for a cheat list (over 4 MB)";
    // kRead, and any value not listed above, gives an empty string.
    default:
        return "";
    }
}
