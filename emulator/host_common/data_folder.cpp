// Looks for shared data beside an installed program: bin/ and share/palimar/ under one prefix.
#include "host_common/data_folder.h"

#include "host_common/startup_messages.h"

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

// From /usr/bin this gives /usr/share/palimar; the ".." step is removed lexically, without looking
// at the disk or following links.
std::string InstalledDataFolder(const std::string& programFolder) {
    return (fs::path(programFolder) / ".." / "share" / "palimar").lexically_normal().string();
}

std::string InstalledBiosFallback(const std::string& biosPath, const std::string& programFolder) {
    fs::path path(biosPath);
    std::error_code error;
    // An empty, absolute or already existing path, or an unknown program folder, is returned as
    // given; with the error code a failed existence test counts as missing instead of throwing.
    if (biosPath.empty() || path.is_absolute() || fs::exists(path, error) || programFolder.empty()) {
        return biosPath;
    }
    fs::path inside = path.lexically_normal();
    if (!inside.empty() && *inside.begin() == "..") {
        return biosPath; // only files inside the data folder
    }
    fs::path installed = fs::path(InstalledDataFolder(programFolder)) / inside;
    // Only a regular file at the installed place replaces the path; otherwise the relative path
    // comes back unchanged.
    return fs::is_regular_file(installed, error) ? installed.string() : biosPath;
}

std::string FindBios(const std::string& configured, const std::string& programFolder) {
    return InstalledBiosFallback(LocateBios(configured, programFolder), programFolder);
}
