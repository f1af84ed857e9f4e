// The launcher's options in the user's registry key: numbers as DWORD values, the BIOS path as a
// string that keeps every character, read back as written.
#include "backup/flash_parts.h"
#include "common/launcher_options.h"
#include "host_common/registry_settings.h"
#include "support/registry_key.h"

#include <gtest/gtest.h>
#include <windows.h>

namespace {

class RegistryOptions : public ::testing::Test {
protected:
    TestRegistryKey key{L"Software\\Corvalen Studio\\Palimar"};
};

TEST_F(RegistryOptions, WrittenWithTheirTypesAndReadBack) {
    front::LauncherOptions written;
    written.useExternalBios = false;
    written.bootFromBios = true;
    written.biosPath = "D:\\模拟器 文件\\gba.bios";
    written.saveMethod = 4; // EEPROM 4Kb
    written.flashPart = 6;  // SST
    front::WriteOptions(*OpenUserRegistrySettings(), written);

    for (const wchar_t* name : {L"UseExternalBIOS", L"BootFromBIOS", L"SaveMethod", L"FlashIdSetting"}) {
        EXPECT_EQ(key.StoredType(name), static_cast<DWORD>(REG_DWORD));
    }
    EXPECT_EQ(key.StoredType(L"BIOS"), static_cast<DWORD>(REG_SZ));
    EXPECT_EQ(key.StoredWord(L"UseExternalBIOS"), 0u);
    EXPECT_EQ(key.StoredWord(L"BootFromBIOS"), 1u);
    EXPECT_EQ(key.StoredWord(L"SaveMethod"), 48u);
    EXPECT_EQ(key.StoredWord(L"FlashIdSetting"), FlashIdWord(kFlashParts[6].maker, kFlashParts[6].device));
    EXPECT_EQ(key.StoredText(L"BIOS"), L"D:\\模拟器 文件\\gba.bios");

    front::LauncherOptions read;
    front::ReadOptions(*OpenUserRegistrySettings(), read);
    EXPECT_EQ(read.useExternalBios, written.useExternalBios);
    EXPECT_EQ(read.bootFromBios, written.bootFromBios);
    EXPECT_EQ(read.biosPath, written.biosPath);
    EXPECT_EQ(read.saveMethod, written.saveMethod);
    EXPECT_EQ(read.flashPart, written.flashPart);
}

} // namespace
