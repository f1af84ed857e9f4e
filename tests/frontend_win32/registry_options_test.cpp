// The launcher's options in the user's registry key: numbers as DWORD values, the BIOS path as a
// string that keeps every character, read back as written.
#include "backup/flash_parts.h"
#include "common/launcher_options.h"
#include "host_common/registry_settings.h"

#include <gtest/gtest.h>
#include <windows.h>

namespace {

// The launcher's key under HKEY_CURRENT_USER; the fixture deletes this whole tree before and after
// each test.
const wchar_t* kKey = L"Software\\Corvalen Studio\\Palimar";

class RegistryOptions : public ::testing::Test {
protected:
    // Deleting the tree first means the test starts without a key, so any value read back must
    // have been written by WriteOptions in this run. Deleting it again afterwards leaves nothing
    // behind.
    void SetUp() override { RegDeleteTreeW(HKEY_CURRENT_USER, kKey); }
    void TearDown() override { RegDeleteTreeW(HKEY_CURRENT_USER, kKey); }

    static DWORD Type(const wchar_t* name) {
        DWORD type = REG_NONE;
        RegGetValueW(HKEY_CURRENT_USER, kKey, name, RRF_RT_ANY, &type, nullptr, nullptr);
        return type;
    }
    // Starts from a value that no expectation uses, so a missing value, or one of another type,
    // fails the checks instead of reading as 0 or 1.
    static DWORD Word(const wchar_t* name) {
        DWORD value = 0xDEADBEEF;
        DWORD size = sizeof value;
        RegGetValueW(HKEY_CURRENT_USER, kKey, name, RRF_RT_REG_DWORD, nullptr, &value, &size);
        return value;
    }
    static std::wstring Text(const wchar_t* name) {
        wchar_t text[512] = {};
        // RegGetValueW takes the buffer size in bytes, not characters. The zero-filled buffer
        // turns a read that writes nothing into an empty string.
        DWORD size = sizeof text;
        RegGetValueW(HKEY_CURRENT_USER, kKey, name, RRF_RT_REG_SZ, nullptr, text, &size);
        return text;
    }
};

TEST_F(RegistryOptions, WrittenWithTheirTypesAndReadBack) {
    front::LauncherOptions written;
    written.useExternalBios = false;
    written.bootFromBios = true;
    written.biosPath = "D:\\模拟器 文件\\gba.bios";
    written.saveMethod = 4; // EEPROM 4Kb
    written.flashPart = 6;  // SST
    // The options go through the store that OpenUserRegistrySettings returns, which the code
    // dereferences without a null check.
    front::WriteOptions(*OpenUserRegistrySettings(), written);

    for (const wchar_t* name : {L"UseExternalBIOS", L"BootFromBIOS", L"SaveMethod", L"FlashIdSetting"}) {
        EXPECT_EQ(Type(name), static_cast<DWORD>(REG_DWORD));
    }
    EXPECT_EQ(Type(L"BIOS"), static_cast<DWORD>(REG_SZ));
    EXPECT_EQ(Word(L"UseExternalBIOS"), 0u);
    EXPECT_EQ(Word(L"BootFromBIOS"), 1u);
    EXPECT_EQ(Word(L"SaveMethod"), 48u);
    // The flash chip is stored as the word made from part 6's maker and device, not as the table
    // index. The read must find index 6 again from that word.
    EXPECT_EQ(Word(L"FlashIdSetting"), FlashIdWord(kFlashParts[6].maker, kFlashParts[6].device));
    EXPECT_EQ(Text(L"BIOS"), L"D:\\模拟器 文件\\gba.bios");

    front::LauncherOptions read;
    // A second, separately opened store does the reading, so the round trip goes through the
    // registry key itself.
    front::ReadOptions(*OpenUserRegistrySettings(), read);
    EXPECT_EQ(read.useExternalBios, written.useExternalBios);
    EXPECT_EQ(read.bootFromBios, written.bootFromBios);
    EXPECT_EQ(read.biosPath, written.biosPath);
    EXPECT_EQ(read.saveMethod, written.saveMethod);
    EXPECT_EQ(read.flashPart, written.flashPart);
}

} // namespace
