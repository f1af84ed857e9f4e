// The player's preferences in the real registry (Wine's, in the tests' own prefix), and the
// window's texts in both languages.
#include "support/registry_key.h"
#include "win32/registry_preferences.h"
#include "win32/texts.h"

#include <gtest/gtest.h>
#include <windows.h>

namespace {

// Members are built in declaration order, so the key exists before preferences is built and is
// destroyed after it.
class Preferences : public ::testing::Test {
protected:
    TestRegistryKey key{L"Software\\Corvalen Studio\\Palimar_Win32"};
    RegistryPreferences preferences;
};

// Nothing stored reads as nullopt or an empty list. Written values come back unchanged, a number
// as REG_DWORD and a list as REG_MULTI_SZ. Writing an empty list reads back as empty.
TEST_F(Preferences, NumbersFlagsAndListsComeBackAsWritten) {
    EXPECT_EQ(preferences.Number("Volume"), std::nullopt);
    EXPECT_EQ(preferences.Flag("Muted"), std::nullopt);
    EXPECT_TRUE(preferences.List("RecentGames").empty());

    preferences.SetNumber("Volume", 75);
    preferences.SetFlag("Muted", true);
    preferences.SetFlag("IntegerScaling", false);
    // Entries with CJK text, spaces, double quotes and an ampersand, each of which must survive
    // the multi-string encoding.
    std::vector<std::string> games = {"C:\\游戏\\口袋 妖怪.gba", "Z:\\tmp\\\"quoted\".gba", "D:\\a&b.gba"};
    preferences.SetList("RecentGames", games);

    EXPECT_EQ(preferences.Number("Volume"), 75u);
    EXPECT_EQ(preferences.Flag("Muted"), true);
    EXPECT_EQ(preferences.Flag("IntegerScaling"), false);
    EXPECT_EQ(preferences.List("RecentGames"), games);
    EXPECT_EQ(key.StoredType(L"Volume"), static_cast<DWORD>(REG_DWORD));
    EXPECT_EQ(key.StoredType(L"RecentGames"), static_cast<DWORD>(REG_MULTI_SZ));

    preferences.SetList("RecentGames", {});
    EXPECT_TRUE(preferences.List("RecentGames").empty());
}

// Values stored as REG_SZ where a DWORD or a multi-string is read. Number gives 0 rather than
// nullopt, and List gives an empty list.
TEST_F(Preferences, ValuesOfAnotherTypeReadAsNothingUseful) {
    ASSERT_TRUE(key.PutString(L"Scale", L"3"));
    ASSERT_TRUE(key.PutString(L"RecentGames", L"C:\\one.gba"));
    EXPECT_EQ(preferences.Number("Scale"), 0u) << "read like a bad value: the bounds apply";
    EXPECT_TRUE(preferences.List("RecentGames").empty());
}

// Switches to English for the test and back to Chinese after it, so later tests see Chinese texts.
struct English : ::testing::Test {
    void SetUp() override { UseLanguage(Language::kEnglish); }
    void TearDown() override { UseLanguage(Language::kChinese); }
};

// A caption is translated as a whole, and an unknown one is returned unchanged. A message is
// translated line by line, so the path line stays as written while the error-code line is
// translated with its number kept. TextOf translates first and then fills %1; with no argument it
// matches Message.
TEST_F(English, CaptionsAndMessagesAreTranslatedWholeOrLineByLine) {
    EXPECT_EQ(Caption("文件(&F)"), L"&File");
    EXPECT_EQ(Caption("没有这个词"), L"没有这个词") << "untranslated texts stay";
    EXPECT_EQ(Message("找不到游戏文件：\nC:\\游戏 1\\a.gba\n错误代码：129"),
              L"The game file cannot be found:\nC:\\游戏 1\\a.gba\nError code: 129");
    EXPECT_EQ(TextOf({"已储存状态 %1", "3"}), L"State 3 saved");
    EXPECT_EQ(TextOf({"即时存档", std::nullopt}), Message("即时存档"));
    UseLanguage(Language::kChinese);
    EXPECT_EQ(TextOf({"已储存状态 %1", "3"}), L"已储存状态 3");
    EXPECT_EQ(Message("错误代码：129"), L"错误代码：129");
}

// Every %2 in the text is replaced, not only the first. %10 is read as the tenth argument, not as
// %1 followed by 0. Text that has been put in is not scanned again for markers.
TEST(WindowTexts, FillReplacesEveryMarkerOfEachArgument) {
    EXPECT_EQ(
        Fill(L"“%1”已用于 %2 键，不能同时用于 %3 键。请先为 %2 键换一个键或清除它。", {L"J", L"B", L"A"}),
        L"“J”已用于 B 键，不能同时用于 A 键。请先为 B 键换一个键或清除它。");
    EXPECT_EQ(Fill(L"%1 and %10", {L"x", L"", L"", L"", L"", L"", L"", L"", L"", L"ten"}), L"x and ten");
    EXPECT_EQ(Fill(L"%1", {L"%1%1"}), L"%1%1") << "an argument is not filled again";
}

} // namespace
