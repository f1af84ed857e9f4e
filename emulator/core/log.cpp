// Log writer: every message opens, appends to and closes the log file.
#include "core/log.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace {

std::string overrideFolder;

std::string DefaultDataFolder() {
    if (const char* dir = std::getenv("PALIMAR_DATA_DIR"); dir && *dir) {
        return dir;
    }
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
        return std::string(xdg) + "/palimar";
    }
    const char* home = std::getenv("HOME");
    return std::string(home && *home ? home : ".") + "/.local/share/palimar";
}

} // namespace

std::string DataFolder() {
    std::string folder = overrideFolder.empty() ? DefaultDataFolder() : overrideFolder;
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    return folder;
}

void SetDataFolder(const std::string& folder) {
    overrideFolder = folder;
}

std::string DataFilePath(const char* name) {
    return DataFolder() + "/" + name;
}

void LogText(const char* text) {
    if (!text) {
        return;
    }
    std::FILE* file = std::fopen(DataFilePath("PALIMARLOG.TXT").c_str(), "a");
    if (!file) {
        return;
    }
    std::fputs(text, file);
    std::fclose(file);
}

void LogHex32(u32 value) {
    char digits[9];
    std::snprintf(digits, sizeof(digits), "%08X", value);
    LogText(digits);
}
