// The UTF-16 INI file.
#include "utf16_ini_file.h"

#include "wide_text.h"

#include <windows.h>

#include <vector>

namespace {

// The UTF-16LE byte-order mark: a file counts as Unicode only when it starts with these two bytes,
// and WriteWholeFile always writes them first.
constexpr unsigned char kByteOrderMark[] = {0xFF, 0xFE};
// Stands for "absent": no INI value can hold it (the reader cuts values at a line break).
constexpr const wchar_t* kAbsent = L"\n";
// 1 << 20 is 1048576. Starting from 512, ReadGrowing doubles the buffer 11 times to reach this
// size, then returns whatever fit.
constexpr DWORD kLongestText = 1 << 20; // characters; a longer value is cut there

// Returns no bytes when the file cannot be opened, is empty, or is 64 MiB or larger. The share
// flags let other programs keep the file open for reading or writing meanwhile.
std::vector<unsigned char> ReadWholeFile(const std::wstring& path) {
    std::vector<unsigned char> bytes;
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return bytes;
    }
    LARGE_INTEGER size{};
    if (GetFileSizeEx(file, &size) && size.QuadPart > 0 && size.QuadPart < (64 << 20)) {
        bytes.resize(static_cast<std::size_t>(size.QuadPart));
        DWORD read = 0;
        // The result of ReadFile is not checked; the resize below keeps only the bytes that
        // actually arrived, and `read` stays 0 if none did.
        ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr);
        bytes.resize(read);
    }
    CloseHandle(file);
    return bytes;
}

// Writes the mark and then the text as raw little-endian UTF-16 code units. CREATE_NEW fails when
// the file already exists, and TRUNCATE_EXISTING fails when it is missing.
bool WriteWholeFile(const std::wstring& path, const std::wstring& text, DWORD disposition) {
    HANDLE file =
        CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return false;
    }
    DWORD written = 0;
    bool ok = WriteFile(file, kByteOrderMark, sizeof kByteOrderMark, &written, nullptr);
    // An empty text leaves a file that holds only the mark, which the profile functions already
    // treat as empty Unicode.
    if (ok && !text.empty()) {
        ok = WriteFile(file, text.data(), static_cast<DWORD>(text.size() * sizeof(wchar_t)), &written,
                       nullptr);
    }
    CloseHandle(file);
    return ok;
}

// The text of a file without the mark: UTF-8 (with or without its own mark) when it is valid
// UTF-8, else the ANSI code page that the profile functions used for it.
std::wstring DecodeNarrow(const std::vector<unsigned char>& bytes) {
    std::size_t start = 0;
    if (bytes.size() >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF) {
        start = 3;
    }
    const char* data = reinterpret_cast<const char*>(bytes.data()) + start;
    const int size = static_cast<int>(bytes.size() - start);
    // UTF-8 is tried strictly first: with MB_ERR_INVALID_CHARS the length query returns 0 on any
    // invalid sequence, so the code falls through to the ANSI code page, which takes any bytes.
    for (UINT codePage : {static_cast<UINT>(CP_UTF8), static_cast<UINT>(CP_ACP)}) {
        const DWORD flags = codePage == CP_UTF8 ? MB_ERR_INVALID_CHARS : 0;
        const int length = MultiByteToWideChar(codePage, flags, data, size, nullptr, 0);
        // A zero-length input makes the length query return 0, so it is accepted here explicitly
        // and gives an empty text.
        if (length > 0 || size == 0) {
            std::wstring text(length, L'\0');
            MultiByteToWideChar(codePage, flags, data, size, text.data(), length);
            return text;
        }
    }
    return {};
}

// Reads a text from the profile functions, growing the buffer while they say it was too small.
template <class Read> std::wstring ReadGrowing(Read read, DWORD slack) {
    std::wstring buffer(512, L'\0');
    for (;;) {
        const DWORD length = read(buffer.data(), static_cast<DWORD>(buffer.size()));
        if (length + slack < buffer.size() || buffer.size() >= kLongestText) {
            buffer.resize(length);
            return buffer;
        }
        buffer.resize(buffer.size() * 2);
    }
}

} // namespace

bool Utf16IniFile::Exists() const {
    const DWORD attributes = GetFileAttributesW(path_.c_str());
    // A directory with this name counts as no file.
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// A file that already has the mark is left untouched. Otherwise the old bytes are decoded and
// rewritten with the mark, so later profile writes keep wide characters.
void Utf16IniFile::CreateIfMissing() {
    if (!Exists()) {
        // If the file appears between Exists and here, CREATE_NEW fails and the other file stays
        // as it is.
        WriteWholeFile(path_, std::wstring(), CREATE_NEW);
        return;
    }
    const std::vector<unsigned char> bytes = ReadWholeFile(path_);
    const bool unicode = bytes.size() >= 2 && bytes[0] == kByteOrderMark[0] && bytes[1] == kByteOrderMark[1];
    if (!unicode) {
        WriteWholeFile(path_, DecodeNarrow(bytes), TRUNCATE_EXISTING);
    }
}

std::optional<std::string> Utf16IniFile::Value(const std::string& section, const std::string& key) const {
    const std::wstring wideSection = WideFromUtf8(section);
    const std::wstring wideKey = WideFromUtf8(key);
    const std::wstring value = ReadGrowing(
        [&](wchar_t* buffer, DWORD size) {
            return GetPrivateProfileStringW(wideSection.c_str(), wideKey.c_str(), kAbsent, buffer, size,
                                            path_.c_str());
        },
        1);
    // The profile function copies the default only when the section or key is missing. A stored
    // empty value still returns "".
    if (value == kAbsent) {
        return std::nullopt;
    }
    return Utf8FromWide(value);
}

void Utf16IniFile::SetValue(const std::string& section, const std::string& key, const std::string& value) {
    // Called before every write so the profile function finds the mark and writes UTF-16.
    CreateIfMissing();
    WritePrivateProfileStringW(WideFromUtf8(section).c_str(), WideFromUtf8(key).c_str(),
                               WideFromUtf8(value).c_str(), path_.c_str());
}

void Utf16IniFile::Remove(const std::string& section, const std::string& key) {
    // A null value makes the profile function delete the key.
    WritePrivateProfileStringW(WideFromUtf8(section).c_str(), WideFromUtf8(key).c_str(), nullptr,
                               path_.c_str());
}

std::vector<std::string> Utf16IniFile::Keys(const std::string& section) const {
    const std::wstring wideSection = WideFromUtf8(section);
    // The names, each ended by a NUL, and one more NUL after the last.
    const std::wstring names = ReadGrowing(
        [&](wchar_t* buffer, DWORD size) {
            // A null key name makes the function list every key name of the section.
            return GetPrivateProfileStringW(wideSection.c_str(), nullptr, L"", buffer, size, path_.c_str());
        },
        2);
    std::vector<std::string> keys;
    // Splits the list at each NUL and skips empty pieces. Example: "a\0b\0" gives "a" (ending at
    // 1) and "b" (ending at 3), then stops at 4. A missing final NUL ends the last name at the end
    // of the text.
    for (std::size_t start = 0; start < names.size();) {
        const std::size_t end = names.find(L'\0', start);
        const std::size_t stop = end == std::wstring::npos ? names.size() : end;
        if (stop > start) {
            keys.push_back(Utf8FromWide(names.substr(start, stop - start)));
        }
        start = stop + 1;
    }
    return keys;
}
