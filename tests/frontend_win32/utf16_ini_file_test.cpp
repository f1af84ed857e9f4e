// settings.ini of the Win32 launcher: UTF-16 with its mark, so Chinese paths survive the system's
// profile functions; an older narrow file is converted, not lost; the history rules hold.
#include "frontend/common/history_rules_cases.h"
#include "utf16_ini_file.h"
#include "wide_text.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

// The folder name holds non-ASCII characters and a space, so every path in these tests also
// exercises wide-character handling. The process id keeps parallel runs apart. A failed
// CreateDirectoryW, as when the folder exists, is ignored. The trailing backslash lets callers
// append a file name.
std::wstring TempFolder() {
    wchar_t temp[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, temp);
    const std::wstring folder = std::wstring(temp) + L"启动器 测试 " + std::to_wstring(GetCurrentProcessId());
    CreateDirectoryW(folder.c_str(), nullptr);
    return folder + L"\\";
}

// A new file per store: the profile functions keep the files they read.
std::wstring NewIniPath() {
    // The static counter gives each call a new number (settings1.ini, settings2.ini, ...).
    // DeleteFileW removes a file left by an earlier run that had the same process id.
    static int files = 0;
    const std::wstring path = TempFolder() + L"settings" + std::to_wstring(++files) + L".ini";
    DeleteFileW(path.c_str());
    return path;
}

std::string FileBytes(const std::wstring& path) {
    // Binary mode keeps the bytes exactly as stored, with no newline translation, so the
    // byte-order mark and the UTF-16 pairs can be compared.
    std::ifstream file(std::filesystem::path(path), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

void WriteBytes(const std::wstring& path, const std::string& bytes) {
    std::ofstream(std::filesystem::path(path), std::ios::binary | std::ios::trunc) << bytes;
}

std::string Utf16Bytes(const std::wstring& text) {
    // On Windows wchar_t is 16 bits, so these bytes are the little-endian UTF-16 form the file
    // should contain, without a mark. The result serves as a search pattern.
    return std::string(reinterpret_cast<const char*>(text.data()), text.size() * sizeof(wchar_t));
}

struct Utf16IniMaker {
    // Factory for the shared HistoryRules typed suite. Each store it makes gets a fresh path, so
    // the cases don't see one another's files.
    static std::unique_ptr<front::IniStore> Make() { return std::make_unique<Utf16IniFile>(NewIniPath()); }
};

TEST(Utf16IniFile, WritesUtf16WithItsMarkSoChinesePathsSurvive) {
    const std::wstring path = NewIniPath();
    const std::string game = "C:\\游戏 目录\\口袋 妖怪.gba";
    {
        // Scoped so that this store is gone before its file's bytes are inspected.
        Utf16IniFile ini(path);
        front::AddRecent(ini, game);
        front::WriteLastDir(ini, "C:\\游戏 目录\\");
    }
    const std::string bytes = FileBytes(path);
    ASSERT_GE(bytes.size(), 2u);
    // FF FE is the UTF-16 little-endian byte-order mark.
    EXPECT_EQ(bytes.substr(0, 2), "\xFF\xFE");
    EXPECT_NE(bytes.find(Utf16Bytes(L"[RECENT]")), std::string::npos);
    // The value is searched for in its wide form, converted from the UTF-8 input.
    EXPECT_NE(bytes.find(Utf16Bytes(L"RECENT1=" + WideFromUtf8(game))), std::string::npos);
    EXPECT_NE(bytes.find(Utf16Bytes(L"[MAIN]")), std::string::npos);

    // A new store on the same path reads only what the file holds.
    const Utf16IniFile again(path);
    EXPECT_EQ(front::ReadRecentList(again), std::vector<std::string>{game});
    EXPECT_EQ(front::ReadLastDir(again, ""), "C:\\游戏 目录\\");
}

TEST(Utf16IniFile, NarrowFileIsConvertedBeforeItIsWritten) {
    const std::wstring path = NewIniPath();
    // What the Qt launcher or a hand edit leaves: UTF-8 without a mark.
    WriteBytes(path, "[MAIN]\r\nLASTDIR=D:\\旧 目录\\\r\n[RECENT]\r\nTOTAL=4\r\nCTOTAL=1\r\nRECENT1=D:\\旧 "
                     "目录\\a.gba\r\n");
    Utf16IniFile ini(path);
    front::AddRecent(ini, "D:\\新\\b.gba");
    EXPECT_EQ(FileBytes(path).substr(0, 2), "\xFF\xFE");
    const Utf16IniFile again(path);
    // The added game comes first and the converted one after it.
    EXPECT_EQ(front::ReadRecentList(again),
              (std::vector<std::string>{"D:\\新\\b.gba", "D:\\旧 目录\\a.gba"}));
    EXPECT_EQ(front::ReadLastDir(again, ""), "D:\\旧 目录\\");
    // A key that the history calls don't change survives the conversion unchanged.
    EXPECT_EQ(again.Value("RECENT", "TOTAL"), "4");
}

TEST(Utf16IniFile, AbsentIsNotEmptyAndKeysAreListed) {
    const std::wstring path = NewIniPath();
    Utf16IniFile ini(path);
    // A path with no file behind it reports absent, and reads give nullopt, not an empty string.
    EXPECT_FALSE(ini.Exists());
    EXPECT_EQ(ini.Value("RECENT", "RECENT1"), std::nullopt);
    EXPECT_TRUE(ini.Keys("RECENT").empty());
    ini.SetValue("RECENT", "RECENT1", "");
    ini.SetValue("RECENT", "RECENT2", std::string(3000, 'x')); // longer than a first read
    // An empty value written is read back as "", which stays distinct from the nullopt of a
    // missing key.
    EXPECT_EQ(ini.Value("RECENT", "RECENT1"), "");
    EXPECT_EQ(ini.Value("RECENT", "RECENT2"), std::string(3000, 'x'));
    EXPECT_EQ(ini.Keys("RECENT"), (std::vector<std::string>{"RECENT1", "RECENT2"}));
    ini.Remove("RECENT", "RECENT1");
    EXPECT_EQ(ini.Value("RECENT", "RECENT1"), std::nullopt);
}

} // namespace

namespace fronttest {
// Runs the shared history-rule cases against this UTF-16 store through Utf16IniMaker.
INSTANTIATE_TYPED_TEST_SUITE_P(Utf16File, HistoryRules, ::testing::Types<Utf16IniMaker>);
} // namespace fronttest
