/*
 * Opens files and reads environment values named by UTF-8 text. On Windows the text goes through
 * std::filesystem's u8 paths to the wide CRT calls; elsewhere the bytes pass unchanged to fopen
 * and getenv. OpenFile and ReadFileBytes build on OpenPath, so every open shares that conversion.
 */
#include "core/file_access.h"

#include <cstdlib>

namespace fs = std::filesystem;

#if defined(_WIN32)

namespace {

// Each byte becomes one wchar_t, which holds only for ASCII text such as fopen modes and variable
// names.
std::wstring Widen(const char* ascii) {
    return std::wstring(ascii, ascii + std::char_traits<char>::length(ascii));
}

} // namespace

fs::path PathFromUtf8(const std::string& utf8) {
    return fs::path(std::u8string(utf8.begin(), utf8.end()));
}

std::string Utf8FromPath(const fs::path& path) {
    std::u8string utf8 = path.u8string();
    return std::string(utf8.begin(), utf8.end());
}

std::FILE* OpenPath(const fs::path& path, const char* mode) {
    return _wfopen(path.c_str(), Widen(mode).c_str());
}

std::string EnvironmentValue(const char* name) {
    const wchar_t* value = _wgetenv(Widen(name).c_str());
    return value ? Utf8FromPath(fs::path(value)) : std::string();
}

#else

fs::path PathFromUtf8(const std::string& utf8) {
    return fs::path(utf8);
}

std::string Utf8FromPath(const fs::path& path) {
    return path.string();
}

std::FILE* OpenPath(const fs::path& path, const char* mode) {
    return std::fopen(path.c_str(), mode);
}

std::string EnvironmentValue(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

#endif

std::FILE* OpenFile(const std::string& utf8Path, const char* mode) {
    return OpenPath(PathFromUtf8(utf8Path), mode);
}

std::string FileNameStamp(std::time_t when) {
    std::tm local{};
#if defined(_WIN32)
    localtime_s(&local, &when);
#else
    localtime_r(&when, &local);
#endif
    char text[32] = "";
    std::strftime(text, sizeof(text), "%Y%m%d-%H%M%S", &local);
    return text;
}

bool ReadFileBytes(const std::string& utf8Path, std::vector<unsigned char>& bytes, size_t limit) {
    std::error_code error;
    bytes.clear();
    if (!fs::is_regular_file(PathFromUtf8(utf8Path), error)) {
        return false;
    }
    std::FILE* file = OpenFile(utf8Path, "rb");
    if (!file) {
        return false;
    }
    unsigned char chunk[65536];
    size_t got = 0;
    // The limit is checked before each chunk, so at most one 65536-byte chunk past it is read. For
    // example, with limit 100 a 200-byte file is read whole, and the caller sees 200 > 100.
    while (bytes.size() <= limit && (got = std::fread(chunk, 1, sizeof(chunk), file)) > 0) {
        bytes.insert(bytes.end(), chunk, chunk + got);
    }
    // ferror separates a read error from end of file; on an error the bytes read so far stay in
    // the vector.
    bool ok = !std::ferror(file);
    std::fclose(file);
    return ok;
}
