// Log writer: every message opens, appends to and closes the log file.
#include "core/log.h"

#include "core/file_access.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

namespace {

// Set by SetDataFolder; while it is empty, DataFolder works out the default from the environment
// on every call.
std::string overrideFolder;

std::string DefaultDataFolder() {
    if (std::string dir = EnvironmentValue("PALIMAR_DATA_DIR"); !dir.empty()) {
        return dir;
    }
#if defined(_WIN32)
    // The user's local application data: the program's own folder may be read-only.
    std::string local = EnvironmentValue("LOCALAPPDATA");
    // Without LOCALAPPDATA this gives "./Palimar", relative to the current working directory.
    return (local.empty() ? std::string(".") : local) + "/Palimar";
#else
    if (std::string xdg = EnvironmentValue("XDG_DATA_HOME"); !xdg.empty()) {
        return xdg + "/palimar";
    }
    std::string home = EnvironmentValue("HOME");
    return (home.empty() ? std::string(".") : home) + "/.local/share/palimar";
#endif
}

} // namespace

std::string DataFolder() {
    std::string folder = overrideFolder.empty() ? DefaultDataFolder() : overrideFolder;
    std::error_code ignored;
    // A failed creation is ignored and the folder is still returned, so LogText's open then just
    // fails quietly.
    std::filesystem::create_directories(PathFromUtf8(folder), ignored);
    return folder;
}

void SetDataFolder(const std::string& folder) {
    overrideFolder = folder;
}

// The folder is worked out and created again for each path, so a SetDataFolder call applies from
// the next message on.
std::string DataFilePath(const char* name) {
    return DataFolder() + "/" + name;
}

void LogText(const char* text) {
    if (!text) {
        return;
    }
    std::FILE* file = OpenFile(DataFilePath("PALIMARLOG.TXT"), "a");
    if (!file) {
        return;
    }
    std::fputs(text, file);
    std::fclose(file);
}

void LogHex32(u32 value) {
    // Eight digits plus the terminator fill the nine bytes exactly.
    char digits[9];
    std::snprintf(digits, sizeof(digits), "%08X", value);
    LogText(digits);
}
