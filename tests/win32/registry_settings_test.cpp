// The registry store against the real registry (Wine's, in the tests' own prefix).
#include "core/machine_state.h"
#include "host_common/configuration_reading.h"
#include "host_common/registry_settings.h"

#include <gtest/gtest.h>
#include <windows.h>

namespace {

// The fixture deletes this key under HKEY_CURRENT_USER whole, both before and after each test.
// Each test therefore starts with no stored values and leaves none behind for the next.
const wchar_t* kKey = L"Software\\Corvalen Studio\\Palimar";

class RegistrySettings : public ::testing::Test {
protected:
    // The result of the delete is not checked, so a key that is already absent does not fail the
    // test.
    void SetUp() override { RegDeleteTreeW(HKEY_CURRENT_USER, kKey); }
    void TearDown() override { RegDeleteTreeW(HKEY_CURRENT_USER, kKey); }

    // Writes a REG_SZ value straight through the registry API, not through the store, to stand for
    // a hand edit. The size counts the terminating null, so "16" is written as (2 + 1) * 2 = 6
    // bytes.
    void PutString(const wchar_t* name, const std::wstring& text) {
        HKEY key = nullptr;
        ASSERT_EQ(
            RegCreateKeyExW(HKEY_CURRENT_USER, kKey, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr),
            ERROR_SUCCESS);
        RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                       static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
        RegCloseKey(key);
    }

    // With null data and size pointers, the call only asks for the value's type. The type starts
    // as REG_NONE.
    DWORD StoredType(const wchar_t* name) {
        DWORD type = REG_NONE;
        RegGetValueW(HKEY_CURRENT_USER, kKey, name, RRF_RT_ANY, &type, nullptr, nullptr);
        return type;
    }
};

// A fresh key reads as absent and its values as nullopt. After the writes, numbers come back as
// REG_DWORD (the full 32-bit maximum included) and text as REG_SZ. Reading a DWORD as text gives
// "?".
TEST_F(RegistrySettings, NumbersAreDwordsAndTextsKeepEveryCharacter) {
    std::unique_ptr<SettingsStore> store = OpenUserRegistrySettings();
    EXPECT_FALSE(store->Exists());
    EXPECT_EQ(store->Number("SaveMethod"), std::nullopt);
    EXPECT_EQ(store->Text("BIOS"), std::nullopt);

    store->SetNumber("SaveMethod", 33);
    store->SetNumber("FlashIdSetting", 0xFFFFFFFFu);
    // Non-ASCII characters, spaces and double quotes, so the text must keep every character on its
    // way to the registry and back.
    const std::string path = "C:\\游戏 存档\\gba \"x\".bios";
    store->SetText("BIOS", path);

    EXPECT_TRUE(store->Exists());
    EXPECT_EQ(StoredType(L"SaveMethod"), static_cast<DWORD>(REG_DWORD));
    EXPECT_EQ(StoredType(L"BIOS"), static_cast<DWORD>(REG_SZ));
    EXPECT_EQ(store->Number("SaveMethod"), 33u);
    EXPECT_EQ(store->Number("FlashIdSetting"), 0xFFFFFFFFu);
    EXPECT_EQ(store->Text("BIOS"), path);
    EXPECT_EQ(store->Text("SaveMethod"), "?"); // a DWORD is no text
}

// Spaces around the digits are accepted. "-1" wraps to 0xFFFFFFFF, and 4294967297 (2^32 + 1) wraps
// to 1. Empty text, trailing letters, a 0x prefix or a lone minus read as no number.
TEST_F(RegistrySettings, HandEditedTextsReadAsNumbersOnlyWhenTheyAreOne) {
    struct Case {
        const wchar_t* text;
        std::optional<u32> number;
    };
    const Case cases[] = {
        {L"16", 16u},        {L" 48 ", 48u},         {L"-1", 0xFFFFFFFFu},    {L"4294967297", 1u},
        {L"", std::nullopt}, {L"12a", std::nullopt}, {L"0x10", std::nullopt}, {L"-", std::nullopt},
    };
    std::unique_ptr<SettingsStore> store = OpenUserRegistrySettings();
    // One store reads every case while PutString overwrites the same value, so Number must see
    // each raw write.
    for (const Case& c : cases) {
        PutString(L"SaveMethod", c.text);
        EXPECT_EQ(store->Number("SaveMethod"), c.number) << "text \"" << c.text << "\"";
    }
}

// Writes values under the names the configuration reader uses, then expects ReadConfigurationFrom
// to return 1 and fill the global Machine from them. The key bindings are read and saved back, and
// KeyA must still be "M".
TEST_F(RegistrySettings, TheEmulatorReadsWhatTheLauncherWrote) {
    std::unique_ptr<SettingsStore> store = OpenUserRegistrySettings();
    store->SetNumber("UseExternalBIOS", 0);
    store->SetNumber("BootFromBIOS", 0);
    store->SetNumber("SaveMethod", 32);
    store->SetNumber("FlashIdSetting", 0x1CC2);
    store->SetText("BIOS", "D:\\中文\\gba.bios");
    store->SetText("KeyA", "M");

    ASSERT_EQ(ReadConfigurationFrom(*store), 1);
    EXPECT_EQ(Machine.UseExternalBIOS, 0u);
    EXPECT_EQ(Machine.BootFromBIOS, 0u);
    EXPECT_EQ(Machine.ConfiguredSaveMethod, 32u);
    EXPECT_EQ(Machine.FlashIdSetting, 0x1CC2);
    EXPECT_EQ(Machine.BiosFilePath, "D:\\中文\\gba.bios");
    KeyBindings bindings = ReadKeyBindingsFrom(*store);
    SaveKeyBindingsTo(*store, bindings);
    EXPECT_EQ(store->Text("KeyA"), "M");
}

} // namespace
