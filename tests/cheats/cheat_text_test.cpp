// Cheat lists as text and files: libretro `.cht` files as published, plain lists from guides,
// the lines of a code in each way they are written, and the game's cheat file on the disk.
#include "cheats/cheat_file.h"
#include "cheats/cheat_text.h"
#include "cheats/code_lines.h"
#include "support/machine_fixture.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// The text mixes CRLF and LF endings, has trailing spaces after a value and leaves out one enable
// line. The header count of 3 limits the list, so cheat3 is dropped even though its lines are well
// formed. cheat2 has no enable line and reads as disabled.
TEST(CheatText, ChtFilesAsPublishedAreRead) {
    const std::string text = "cheats = 3\r\n"
                             "\r\n"
                             "cheat0_desc = \"Enable Code (Must Be On)\"\r\n"
                             "cheat0_code = \"000084F5+000A+100193C0+0007\"\r\n"
                             "cheat0_enable = false   \r\n"
                             "\r\n"
                             "cheat1_desc = \"Infinite Time (Timed Missions)\"\n"
                             "cheat1_code = \"8201A454+07B7\"\n"
                             "cheat1_enable = true\n"
                             "cheat2_desc = \"Master\"\n"
                             "cheat2_code = \"C40F4772 00008401+45365942 001DC0DE\"\n"
                             "cheat3_desc = \"beyond the count\"\n"
                             "cheat3_code = \"02000000:01\"\n";
    ASSERT_TRUE(IsChtText(text));
    const CheatList list = ParseChtText(text);
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0], (CheatEntry{"Enable Code (Must Be On)", "000084F5+000A+100193C0+0007", false}));
    EXPECT_EQ(list[1], (CheatEntry{"Infinite Time (Timed Missions)", "8201A454+07B7", true}));
    EXPECT_EQ(list[2].code, "C40F4772 00008401+45365942 001DC0DE");
    EXPECT_FALSE(list[2].enabled);
}

// Separators '+', ';', newlines and runs of whitespace all split lines, and lower-case hex comes
// back upper-case. 12 or 16 digits with no space still split into address and value; for example,
// "0609D17A3B5A" becomes "0609D17A 3B5A" as kPair16. In the first case four '+'-parts pair up into
// two 8+4 lines.
TEST(CheatText, TheLinesOfACodeAreFoundHoweverItsPartsAreWritten) {
    struct Case {
        const char* code;
        std::vector<std::string> lines;
        LineShape shape;
    };
    const Case cases[] = {
        {"000084F5+000A+100193C0+0007", {"000084F5 000A", "100193C0 0007"}, LineShape::kPair16},
        {"0609D17A3B5A+0609D17A3B5B", {"0609D17A 3B5A", "0609D17A 3B5B"}, LineShape::kPair16},
        {"c40f4772 00008401+45365942 001dc0de",
         {"C40F4772 00008401", "45365942 001DC0DE"},
         LineShape::kPair32},
        {"C40F477200008401;45365942001DC0DE", {"C40F4772 00008401", "45365942 001DC0DE"}, LineShape::kPair32},
        {"C40F4772+00008401\n\t45365942   001DC0DE\r\n",
         {"C40F4772 00008401", "45365942 001DC0DE"},
         LineShape::kPair32},
        {"02000000:12+03000000:1234", {"02000000:12", "03000000:1234"}, LineShape::kRaw},
    };
    // Every line of a case must have that case's single shape, and the text is the canonical form
    // with one space.
    for (const Case& c : cases) {
        const std::vector<CodeLine> lines = SplitCodeLines(c.code);
        ASSERT_EQ(lines.size(), c.lines.size()) << c.code;
        for (size_t i = 0; i < lines.size(); ++i) {
            EXPECT_EQ(lines[i].text, c.lines[i]) << c.code;
            EXPECT_EQ(lines[i].shape, c.shape) << c.code;
        }
    }
}

// The last entry is all empty with kGameShark, which checks that empty text survives and that a
// chosen format is written and read back.
TEST(CheatText, AWrittenListReadsBackTheSame) {
    const CheatList list = {
        {"Master Code", "C40F4772 00008401+45365942 001DC0DE", false, CheatFormat::kAuto},
        {"Max \"Gold\"\tnow", "02000000:12", true, CheatFormat::kRaw},
        {"Lines\nin a box", "82000010 ABCD\n32000010 00AB", true, CheatFormat::kCodeBreaker},
        {"", "", false, CheatFormat::kGameShark},
    };
    const std::string text = FormatChtText(list);
    // An rfind at position 0 is a prefix test: the text must start with the count line, a blank
    // line, then cheat0's description.
    EXPECT_EQ(text.rfind("cheats = 4\n\ncheat0_desc = \"Master Code\"\n", 0), 0u) << text;
    CheatList read = ParseChtText(text);
    ASSERT_EQ(read.size(), list.size());
    EXPECT_EQ(read[0], list[0]);
    // Quotes and line breaks cannot stand inside a value: they become ' and spaces (or '+').
    EXPECT_EQ(read[1], (CheatEntry{"Max 'Gold' now", "02000000:12", true, CheatFormat::kRaw}));
    // In a code, a line break becomes '+' so the lines stay separate; in a description it becomes
    // a space.
    EXPECT_EQ(read[2],
              (CheatEntry{"Lines in a box", "82000010 ABCD+32000010 00AB", true, CheatFormat::kCodeBreaker}));
    EXPECT_EQ(read[3], list[3]);
    // Formatting the read-back list gives the same text again, so the sanitised form stays stable
    // over further round trips.
    EXPECT_EQ(FormatChtText(read), text);
}

// The first line has no code after it, so it is dropped. Consecutive code lines join with '+', and
// blank lines and surrounding spaces are ignored. A leading '#' is stripped from a description.
// "!CB" sets kCodeBreaker for every cheat that follows it, and two description lines in a row join
// with a space. Placeholder digits are kept here as text.
TEST(CheatText, PlainListsBecomeOneCheatPerDescription) {
    const std::string text = "Pokemon codes for the US version\n"
                             "\n"
                             "Master Code (Must Be On)\n"
                             "D8BAE4D9 4864DCE5\n"
                             "A86CDBA5 19BA49B3\n"
                             "Infinite Money\n"
                             "\n"
                             "  82025838 FFFF  \n"
                             "\n"
                             "#Have all badges\n"
                             "!CB\n"
                             "32025839 00FF\n"
                             "Walk through walls\n"
                             "Press L+R\n"
                             "0200XXXX 00YY\n";
    const CheatList list = ParsePlainCheatList(text);
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(list[0], (CheatEntry{"Master Code (Must Be On)", "D8BAE4D9 4864DCE5+A86CDBA5 19BA49B3", true}));
    EXPECT_EQ(list[1], (CheatEntry{"Infinite Money", "82025838 FFFF", true}));
    EXPECT_EQ(list[2], (CheatEntry{"Have all badges", "32025839 00FF", true, CheatFormat::kCodeBreaker}));
    EXPECT_EQ(list[3],
              (CheatEntry{"Walk through walls Press L+R", "0200XXXX 00YY", true, CheatFormat::kCodeBreaker}));
    // Without a "cheats =" header the text is not .cht, and ParseCheatText falls back to the
    // plain-list parser with the same result.
    EXPECT_FALSE(IsChtText(text));
    EXPECT_EQ(ParseCheatText(text), list);
}

TEST(CheatText, HostileTextGivesWhatCanBeReadAndNothingElse) {
    // The cases are an overflowing count, a negative count, an unclosed quote, a huge or missing
    // index, and embedded NUL and 0xFF bytes. The 30-length constructor keeps the embedded '\0'
    // bytes. There are also 10000 characters and stray markers. Each only has to parse and split
    // without failing.
    const std::string cases[] = {
        "cheats = 99999999999999999999\ncheat0_code = \"02000000:01\"\n",
        "cheats = -1\ncheat7_desc = \"no end quote\ncheat7_code = 02000000:01 # a comment\n",
        "cheat99999999999_desc = \"too many\"\ncheat_desc = x\ncheatX_code = y\n= \"\"\n",
        std::string("cheats = 1\0\xff\xfe cheat0_code = \"\0\"", 30),
        std::string(5000, '+') + std::string(5000, 'F'),
        "!\n#\n\n\n\t\r\n:",
    };
    for (const std::string& text : cases) {
        for (const CheatEntry& entry : ParseCheatText(text)) {
            // The result is ignored; the call only runs the splitter on whatever the parser
            // produced.
            SplitCodeLines(entry.code);
        }
    }
    // With a count of -1, the entry at index 7 is still read. The unquoted code ends at the '#'
    // comment with its trailing space dropped, and the unclosed quoted description still yields
    // its text.
    const CheatList counted = ParseChtText(cases[1]);
    ASSERT_EQ(counted.size(), 1u);
    EXPECT_EQ(counted[0].code, "02000000:01");
    EXPECT_EQ(counted[0].description, "no end quote");
}

// The extension of the last path part is replaced, dots in directory names are kept, and a name
// with no extension fails.
TEST(CheatFile, TheGamesListLivesBesideItsSaveAndIsReplacedWhole) {
    std::string name;
    ASSERT_TRUE(BuildCheatFileName("/games/a.b/game.gba", name));
    EXPECT_EQ(name, "/games/a.b/game.cht");
    EXPECT_FALSE(BuildCheatFileName("/games/game", name));

    const std::string dir = MakeTempDir();
    const std::string path = dir + "/game.cht";
    CheatList list;
    // A missing file is its own result, separate from an unreadable one.
    EXPECT_EQ(ReadCheatFile(path, list), CheatFileResult::kMissing);
    const CheatList written = {{"Money", "02000000:FF", true}, {"Off", "03000000:01", false}};
    ASSERT_TRUE(WriteCheatFile(path, written));
    ASSERT_EQ(ReadCheatFile(path, list), CheatFileResult::kRead);
    EXPECT_EQ(list, written);
    // Nothing but the file itself: the temporary file is renamed over it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), std::filesystem::directory_iterator()),
              1);

    // A write into a directory that does not exist fails instead of creating it.
    EXPECT_FALSE(WriteCheatFile(dir + "/missing/game.cht", written));
    // A directory is not a file, so reading it gives kUnreadable.
    EXPECT_EQ(ReadCheatFile(dir, list), CheatFileResult::kUnreadable);
    // (4u << 20) + 1 is 4,194,305 bytes of newlines, which the reader refuses as kTooLarge.
    WriteBytes(dir + "/huge.cht", std::vector<u8>((4u << 20) + 1, '\n'));
    EXPECT_EQ(ReadCheatFile(dir + "/huge.cht", list), CheatFileResult::kTooLarge);
    EXPECT_EQ(list, written) << "a file that cannot be read leaves the list alone";
}

} // namespace
