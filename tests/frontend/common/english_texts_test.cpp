// The English of captions and messages from the translations table: whole texts, lines, and lines
// that end in a value.
#include "i18n/english_texts.h"

#include <gtest/gtest.h>

namespace {

TEST(EnglishTexts, WholeTextsLinesAndValues) {
    struct Case {
        const char* chinese;
        const char* english;
        bool complete;
    };
    const Case cases[] = {
        {"打开(&O)", "&Open", true},
        {"BIOS 文件 (*.bios *.bin);;所有文件 (*)", "BIOS files (*.bios *.bin);;All files (*)", true},
        {"当前：gba.bios", "Current: gba.bios", true},
        {"当前：a：b c", "Current: a：b c", true}, // the value holds separators itself
        {"找不到游戏文件：\nC:\\x.gba", "The game file cannot be found:\nC:\\x.gba", true},
        // A path is no caption: it stays, and a line of it in Chinese has no translation.
        {"找不到游戏文件：\nC:\\游戏\\x.gba", "The game file cannot be found:\nC:\\游戏\\x.gba", false},
        {"Palimar GBA 模拟器\nWASD VB JKUI", "Palimar GBA emulator\nWASD VB JKUI", true},
        {"AMD", "AMD", true},
        {"", "", true},
        {"未知的字", "未知的字", false},
        {"历史\n未知的字", "History\n未知的字", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(language::EnglishOf(c.chinese), c.english) << c.chinese;
        EXPECT_EQ(language::HasEnglish(c.chinese), c.complete) << c.chinese;
    }
}

} // namespace
