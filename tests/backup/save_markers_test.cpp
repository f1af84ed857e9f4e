// The marker scan of the cartridge image and the question it leads to at start-up.
#include "backup/backup.h"
#include "backup_fixture.h"
#include "core/host.h"
#include "support/test_host.h"

#include <cstring>
#include <filesystem>

namespace {

// A marker and the byte offset where ImageWith copies it. The text goes in without its terminating
// NUL, so the bytes after it stay zero.
struct Placed {
    u32 offset;
    const char* text;
};

// Builds a zero-filled image of size bytes and copies each marker in at its offset, in list order.
// Nothing checks bounds, so each offset plus text length must fit within size. For example,
// LongMarkerAtTheEnd uses 243 + 13 = 256, exactly the limit.
std::vector<u8> ImageWith(u32 size, std::initializer_list<Placed> markers) {
    std::vector<u8> image(size, 0);
    for (const Placed& m : markers) {
        std::memcpy(image.data() + m.offset, m.text, std::strlen(m.text));
    }
    return image;
}

// One scan expectation: the kind ScanSaveMarkers returns, plus the findings text and the match
// count it leaves in Machine.Backup.Markers.
struct ScanCase {
    const char* name;
    std::vector<u8> image;
    u32 kind;
    const char* text;
    u32 matches;
};

// A plain parameterized fixture: the scan runs directly on the image bytes, and no machine is
// started.
class ScanTest : public ::testing::TestWithParam<ScanCase> {};

// Results are read from the global Machine state after the call. The expected findings put the
// marker nearest the end first: in TwoVersions, FLASH_V121 at offset 50 comes ahead of FLASH_V120
// at offset 10.
TEST_P(ScanTest, FindsMarkersFromTheEndOfTheImage) {
    const ScanCase& c = GetParam();
    EXPECT_EQ(ScanSaveMarkers(c.image.data(), static_cast<u32>(c.image.size())), c.kind);
    EXPECT_STREQ(Machine.Backup.Markers.Text, c.text);
    EXPECT_EQ(Machine.Backup.Markers.Matches, c.matches);
}

// The expectations trace these edges. A marker at offset 0 is not found, but one at offset 1 is.
// SRAM_V113 at 247 lies past the first position examined and is missed. A 12-byte image finds
// nothing. Five distinct markers yield four, and SRAM_V101 at offset 10, the one nearest the
// start, is dropped.
INSTANTIATE_TEST_SUITE_P(
    Images, ScanTest,
    ::testing::Values(
        ScanCase{"Sram", ImageWith(256, {{100, "SRAM_V113"}}), kMarkersOne, "SRAM_V113\n", 1},
        ScanCase{"RepeatedFlash",
                 ImageWith(256, {{10, "FLASH_V120"}, {50, "FLASH_V120"}, {90, "FLASH_V120"}}),
                 kMarkersRepeated, "FLASH_V120\n", 3},
        ScanCase{"TwoVersions", ImageWith(256, {{10, "FLASH_V120"}, {50, "FLASH_V121"}}), kMarkersSeveral,
                 "FLASH_V121\nFLASH_V120\n", 2},
        ScanCase{"NonDigit", ImageWith(256, {{10, "EEPROM_V12x"}}), kMarkersNone, "", 0},
        ScanCase{"AtOffsetZero", ImageWith(256, {{0, "SRAM_V113"}}), kMarkersNone, "", 0},
        ScanCase{"AtOffsetOne", ImageWith(256, {{1, "SRAM_V113"}}), kMarkersOne, "SRAM_V113\n", 1},
        // The first position examined is length - 12.
        ScanCase{"LastPosition", ImageWith(256, {{244, "EEPROM_V124"}}), kMarkersOne, "EEPROM_V124\n", 1},
        ScanCase{"TooCloseToTheEnd", ImageWith(256, {{247, "SRAM_V113"}}), kMarkersNone, "", 0},
        ScanCase{"FiveStopsAtFour",
                 ImageWith(256, {{10, "SRAM_V101"},
                                 {30, "SRAM_V102"},
                                 {50, "FLASH_V103"},
                                 {70, "EEPROM_V104"},
                                 {90, "SRAM_V105"}}),
                 kMarkersSeveral, "SRAM_V105\nEEPROM_V104\nFLASH_V103\nSRAM_V102\n", 4},
        ScanCase{"TooShort", ImageWith(12, {}), kMarkersNone, "", 0},
        ScanCase{"Flash1M", ImageWith(256, {{100, "FLASH1M_V103"}}), kMarkersOne, "FLASH1M_V103\n", 1},
        ScanCase{"Flash512", ImageWith(256, {{100, "FLASH512_V131"}}), kMarkersOne, "FLASH512_V131\n", 1},
        ScanCase{"SramF", ImageWith(256, {{100, "SRAM_F_V100"}}), kMarkersOne, "SRAM_F_V100\n", 1},
        ScanCase{"NewAndOldTogether", ImageWith(256, {{10, "FLASH_V126"}, {50, "FLASH1M_V102"}}),
                 kMarkersSeveral, "FLASH1M_V102\nFLASH_V126\n", 2},
        // A marker must fit before the end of the image; the longest ones end exactly there.
        ScanCase{"LongMarkerAtTheEnd", ImageWith(256, {{243, "FLASH512_V131"}}), kMarkersOne,
                 "FLASH512_V131\n", 1},
        ScanCase{"LongMarkerCutOff", ImageWith(255, {{243, "FLASH512_V13"}}), kMarkersNone, "", 0}),
    [](const auto& info) { return std::string(info.param.name); });

// The whole question body expected for a single SRAM_V113 marker.
// StartUpShowsTheFindingsInTheQuestion compares it as one string.
constexpr const char* kSramQuestion =
    "在当前ROM中发现存档类型标记\nSRAM_V113\n\n选择“是”强制使用存档类型 SRAM "
    "64KB\n选择“否”将使用智能检测机制在游戏中进行检测";

// One start-up expectation: the image, the answer the test host returns, the caption and style of
// the single box, and the resulting SaveMethod.
struct StartCase {
    const char* name;
    std::vector<u8> image;
    int answer;
    const char* caption;
    u32 style;
    u32 method;
};

// Pairs the backup fixture, which builds and starts the machine, with a start-up case.
class MarkerQuestionTest : public BackupTest, public ::testing::WithParamInterface<StartCase> {};

// Starts in automatic mode with scanning on and hands the scripted answer to the test host;
// exactly one box must appear. Yes on a single or repeated marker forces that marker's method, and
// No keeps kSaveAuto. The boxes for several markers or none leave kSaveAuto whatever the answer.
TEST_P(MarkerQuestionTest, StartUpAsksAndTakesTheAnswer) {
    const StartCase& c = GetParam();
    MakeImage(c.image);
    ASSERT_EQ(Start(kSaveAuto, true, {c.answer}), 0u);
    ASSERT_EQ(TestHost::boxes.size(), 1u);
    EXPECT_EQ(TestHost::boxes[0].caption, c.caption);
    EXPECT_EQ(TestHost::boxes[0].style, c.style);
    EXPECT_EQ(Backup().SaveMethod, c.method);
}

// Style of offers the user can accept or refuse; kInformation marks boxes that only report.
const u32 kQuestion = Host::kMbYesNo | Host::kMbIconQuestion;
const u32 kInformation = Host::kMbOk | Host::kMbIconInformation;

// Going by the expected methods, FLASH512 leads to kSaveFlash, FLASH1M to kSaveFlash1M, and
// repeated SRAM_F markers to kSaveSram.
INSTANTIATE_TEST_SUITE_P(
    Answers, MarkerQuestionTest,
    ::testing::Values(
        StartCase{"SramYes", ImageWith(256, {{100, "SRAM_V113"}}), Host::kIdYes, "发现唯一存档类型标记",
                  kQuestion, kSaveSram},
        StartCase{"SramNo", ImageWith(256, {{100, "SRAM_V113"}}), Host::kIdNo, "发现唯一存档类型标记",
                  kQuestion, kSaveAuto},
        StartCase{"EepromYes", ImageWith(256, {{100, "EEPROM_V122"}}), Host::kIdYes, "发现唯一存档类型标记",
                  kQuestion, kSaveEeprom4K},
        StartCase{"RepeatedFlashYes",
                  ImageWith(256, {{10, "FLASH_V120"}, {50, "FLASH_V120"}, {90, "FLASH_V120"}}), Host::kIdYes,
                  "发现多个重复存档类型标记", kQuestion, kSaveFlash},
        StartCase{"Several", ImageWith(256, {{10, "FLASH_V120"}, {50, "FLASH_V121"}}), Host::kIdYes,
                  "发现多个存档类型标记", kInformation, kSaveAuto},
        StartCase{"None", ImageWith(256, {}), Host::kIdYes, "存档类型标记未找到", kInformation, kSaveAuto},
        StartCase{"Flash1MYes", ImageWith(256, {{100, "FLASH1M_V103"}}), Host::kIdYes, "发现唯一存档类型标记",
                  kQuestion, kSaveFlash1M},
        StartCase{"Flash512Yes", ImageWith(256, {{100, "FLASH512_V131"}}), Host::kIdYes,
                  "发现唯一存档类型标记", kQuestion, kSaveFlash},
        StartCase{"RepeatedSramFYes", ImageWith(256, {{10, "SRAM_F_V102"}, {90, "SRAM_F_V102"}}),
                  Host::kIdYes, "发现多个重复存档类型标记", kQuestion, kSaveSram}),
    [](const auto& info) { return std::string(info.param.name); });

using MarkerTextTest = BackupTest;

// Checks the body text of the box, not only its caption.
TEST_F(MarkerTextTest, StartUpShowsTheFindingsInTheQuestion) {
    MakeImage(ImageWith(256, {{100, "SRAM_V113"}}));
    ASSERT_EQ(Start(kSaveAuto, true), 0u);
    ASSERT_EQ(TestHost::boxes.size(), 1u);
    EXPECT_EQ(TestHost::boxes[0].text, kSramQuestion);
}

// A kind as ScanSaveMarkers returns it, findings in the scan's newline-terminated form, and the
// body text AskSaveMethod must show for them.
struct Wording {
    u32 kind;
    const char* findings;
    const char* text;
};

// Calls AskSaveMethod directly, without a machine, so the wording is checked apart from the scan.
TEST_F(MarkerTextTest, TextsStandAsTheUserReadsThem) {
    const Wording wordings[] = {
        {kMarkersSeveral, "FLASH_V121\nFLASH_V120\n",
         "在当前ROM中发现以下存档类型标记\nFLASH_V121\nFLASH_V120\n\n将使用智能检测机制在"
         "游戏中进行检测\n如果出现存档识别错误，请在菜单中手动设定强制存档类型"},
        {kMarkersNone, "",
         "在当前ROM中未检测到有效的存档类型标记，将使用智能检测机制在游戏中进行检测\n如"
         "果出现存档识别错误，请在前端（PalimarFront）的“选项(O) → 模拟器(E) → "
         "存档模式”菜单中手动设定强制存档类型"},
        {kMarkersRepeated, "FLASH_V120\n",
         "在当前ROM中发现多个重复存档类型标记\nFLASH_V120\n\n选择“是”强制使用存档类型 "
         "FLASH 512Kb\n选择“否”将使用智能检测机制在游戏中进行检测"},
        {kMarkersOne, "EEPROM_V124\n",
         "在当前ROM中发现存档类型标记\nEEPROM_V124\n\n选择“是”强制使用存档类型 "
         "EEPROM 4Kb\n选择“否”将使用智能检测机制在游戏中进行检测"},
        {kMarkersOne, "FLASH1M_V103\n",
         "在当前ROM中发现存档类型标记\nFLASH1M_V103\n\n选择“是”强制使用存档类型 "
         "FLASH 1Mb\n选择“否”将使用智能检测机制在游戏中进行检测"},
        {kMarkersRepeated, "FLASH512_V131\n",
         "在当前ROM中发现多个重复存档类型标记\nFLASH512_V131\n\n选择“是”强制使用存档类型 "
         "FLASH 512Kb\n选择“否”将使用智能检测机制在游戏中进行检测"},
    };
    // TestHost::Reset clears the boxes of the previous entry, so each entry must produce exactly
    // one box. The kind, printed in hex, names the failing entry.
    for (const Wording& w : wordings) {
        TestHost::Reset();
        AskSaveMethod(w.kind, w.findings);
        ASSERT_EQ(TestHost::boxes.size(), 1u) << std::hex << w.kind;
        EXPECT_EQ(TestHost::boxes[0].text, w.text) << std::hex << w.kind;
    }
}

// With a Yes queued, neither an unknown first character nor null findings shows a box, and both
// calls return 0.
TEST_F(MarkerTextTest, AnOfferNeedsAKnownFirstCharacter) {
    TestHost::Reset();
    TestHost::answers.push_back(Host::kIdYes);
    EXPECT_EQ(AskSaveMethod(kMarkersOne, "X"), 0u);
    EXPECT_EQ(AskSaveMethod(kMarkersOne, nullptr), 0u);
    EXPECT_TRUE(TestHost::boxes.empty());
}

using NoQuestionTest = BackupTest;

// The no-marker box is shown on a game's first start only: the run records the acknowledgement
// in an info file (automatic mode) and a game with an info file is not told again.
TEST_F(NoQuestionTest, NoMarkerBoxOnlyOnTheFirstStart) {
    // The first start of an image without markers shows one box. StopMachine then writes an info
    // file recording kSaveAuto but no data file.
    MakeImage(ImageWith(256, {}));
    ASSERT_EQ(Start(kSaveAuto, true), 0u);
    ASSERT_EQ(TestHost::boxes.size(), 1u);
    EXPECT_EQ(TestHost::boxes[0].caption, "存档类型标记未找到");
    StopMachine();
    EXPECT_EQ(ReadFileBytes(InfoPath()), InfoBytes(kSaveAuto));
    EXPECT_FALSE(std::filesystem::exists(DataPath()));

    // The second start finds that info file and shows nothing.
    ASSERT_EQ(Start(kSaveAuto, true), 0u);
    EXPECT_TRUE(TestHost::boxes.empty());
    StopMachine();

    // A game with markers still gets its question with an info file holding 0.
    MakeImage(ImageWith(256, {{100, "SRAM_V113"}}));
    // The info file still records kSaveAuto, yet an image with a marker gets its question again.
    ASSERT_EQ(Start(kSaveAuto, true), 0u);
    EXPECT_EQ(TestHost::boxes.size(), 1u);
}

// Three starts show no box: one with scanning off, one with a forced method, and one in automatic
// mode with an info file recording kSaveEeprom4K.
TEST_F(NoQuestionTest, ScanIsSkippedWhenOffOrWhenTheMethodIsKnown) {
    MakeImage(ImageWith(256, {{100, "SRAM_V113"}}));
    ASSERT_EQ(Start(kSaveAuto, false), 0u);
    EXPECT_TRUE(TestHost::boxes.empty());

    ASSERT_EQ(Start(kSaveFlash, true), 0u);
    EXPECT_TRUE(TestHost::boxes.empty());
    EXPECT_EQ(Backup().SaveMethod, kSaveFlash);

    StopMachine();
    // The recorded method takes precedence over the SRAM marker still present in the image.
    WriteBytes(InfoPath(), InfoBytes(kSaveEeprom4K));
    ASSERT_EQ(Start(kSaveAuto, true), 0u);
    EXPECT_TRUE(TestHost::boxes.empty());
    EXPECT_EQ(Backup().SaveMethod, kSaveEeprom4K);
}

} // namespace
