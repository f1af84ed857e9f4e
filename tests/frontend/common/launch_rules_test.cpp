// The emulator's command line, when a game joins the history, history captions and stored numbers.
#include "common/launch_rules.h"
#include "common/recent_history.h"
#include "host_common/command_line.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

// What the C runtime gives WinMain: the text after the program's quoted name and the blanks.
std::string AfterProgramName(const std::string& line) {
    // Assumes the line starts with a quote, so the search for the closing quote starts at position
    // 1; the blanks after it are skipped as well.
    const std::size_t close = line.find('"', 1);
    return line.substr(line.find_first_not_of(' ', close + 1));
}

TEST(EmulatorCommandLine, QuotesTheProgramAndThePathAndEscapesNothing) {
    EXPECT_EQ(front::EmulatorCommandLine<std::string>("C:\\emu\\Palimar_Win32.exe", "D:\\games\\x.gba", 512),
              "\"C:\\emu\\Palimar_Win32.exe\" \"D:\\games\\x.gba\"");
    const std::string paths[] = {
        "D:\\games\\x.gba",      "D:\\my games\\a  b.gba", "D:\\游戏\\口袋 妖怪.gba", "D:\\trailing\\",
        "D:\\two\\\\",           "\"quoted\".gba",         "a \"middle\" b.gba\"",    " leading space.gba",
        "/games/$(x) `y`; z.gba"};
    for (const std::string& path : paths) {
        // With a limit of 32766, none of these paths is too long, so each must give a line.
        const auto line =
            front::EmulatorCommandLine<std::string>("C:\\emu dir\\Palimar_Win32.exe", path, 32766);
        ASSERT_TRUE(line) << path;
        // The round trip through the emulator's parser must return each path exactly, including
        // trailing backslashes, embedded quotes and a leading blank.
        EXPECT_EQ(RomPathFromCommandLine(AfterProgramName(*line)), path);
    }
}

TEST(EmulatorCommandLine, TooLongGivesNothing) {
    const std::string emulator = "C:\\e.exe";      // 8 characters
    // Here fixed is 13, so a path of 87 characters makes a 100-character line, which is allowed at
    // a limit of 100, while 88 characters gives 101 and no line.
    const std::size_t fixed = emulator.size() + 5; // four quotes and a space
    EXPECT_TRUE(front::EmulatorCommandLine(emulator, std::string(100 - fixed, 'x'), 100));
    EXPECT_FALSE(front::EmulatorCommandLine(emulator, std::string(101 - fixed, 'x'), 100));
    // The wide form counts wchar_t units, so one CJK character is one unit.
    EXPECT_EQ(front::EmulatorCommandLine<std::wstring>(L"C:\\e.exe", L"中", 100), L"\"C:\\e.exe\" \"中\"");
}

TEST(LaunchRules, OnlyAGameTheEmulatorRanJoinsTheHistory) {
    // The second argument tells whether the game was chosen anew. A game from the history never
    // joins again, and a new one joins unless the exit code is one of the two failure codes.
    EXPECT_TRUE(front::JoinsHistory(true, 0));
    EXPECT_TRUE(front::JoinsHistory(true, 1));
    EXPECT_FALSE(front::JoinsHistory(true, front::kEmulatorStartUpFailed));
    EXPECT_FALSE(front::JoinsHistory(true, front::kLaunchFailed));
    EXPECT_FALSE(front::JoinsHistory(false, 0)); // a history item is there already
}

TEST(LaunchRules, FolderKeepsItsSeparator) {
    // The folder keeps its trailing separator, and a bare file name has no folder, so it gives an
    // empty string.
    EXPECT_EQ(front::FolderOf("/games/a.gba"), "/games/");
    EXPECT_EQ(front::FolderOf("a.gba"), "");
#ifdef _WIN32
    EXPECT_EQ(front::FolderOf("C:\\游戏\\a.gba"), "C:\\游戏\\");
#endif
}

TEST(LaunchRules, HistoryCaptionsAreSafe) {
    // Each control character becomes one space, so \r, \x01 and \x7f give three blanks before d.
    // The literal is split so that "d" is not read into the \x7f escape.
    EXPECT_EQ(front::ControlCharactersAsSpaces("a\nb\tc\r\x01\x7f"
                                               "d"),
              "a b c  "
              " d");
    // U+0085 is two bytes but becomes one space; the no-break space U+00A0 is not a control
    // character and stays.
    EXPECT_EQ(front::ControlCharactersAsSpaces("x\xc2\x85y\xc2\xa0z"), "x y\xc2\xa0z"); // U+0085 only
    EXPECT_EQ(front::ControlCharactersAsSpaces("中文"), "中文");
    // Each '&' is doubled so a menu shows it literally: one becomes two, and two become four.
    EXPECT_EQ(front::EscapeMnemonics("Tom & Jerry &&"), "Tom && Jerry &&&&");
}

TEST(StoredInteger, DecimalWithBlanksOrNothing) {
    struct Case {
        const char* text;
        std::optional<int> value;
    };
    // Blanks may surround the number but not split it, and hex is refused. Values beyond int are
    // clamped to INT_MAX or INT_MIN as long as they fit in 64 bits; a value too large even for 64
    // bits gives nothing.
    const Case cases[] = {{"10", 10},
                          {" 3 \t", 3},
                          {"+7", 7},
                          {"-4", -4},
                          {"", std::nullopt},
                          {"-", std::nullopt},
                          {"many", std::nullopt},
                          {"3x", std::nullopt},
                          {"0x10", std::nullopt},
                          {"1 2", std::nullopt},
                          {"99999999999", INT_MAX},
                          {"-99999999999", INT_MIN},
                          {"9223372036854775807", INT_MAX},
                          {"99999999999999999999", std::nullopt}};
    for (const Case& c : cases) {
        EXPECT_EQ(front::ParseStoredInteger(c.text), c.value) << '"' << c.text << '"';
    }
}

} // namespace
