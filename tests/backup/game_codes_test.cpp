// The game-code table: reading its lines, and its place at start-up between a forced save type
// and the save record's automatic choice and the marker scan.
#include "backup/backup.h"
#include "backup/game_codes.h"
#include "backup_fixture.h"
#include "core/host.h"
#include "core/log.h"
#include "support/test_host.h"

#include <cstring>

namespace {

// Checks LookUpGameCode against the shipped table and a small inline table, then where the table's
// answer lands at start-up. Each LookUpCase pairs a table and a four-byte code with whether a
// readable line should be found, and with the entry it must give. ImageWithCode builds a zeroed
// 512-byte image with the code at 0xAC and an optional marker string at 300. The start tests run
// Start and compare the table against a forced type, an earlier save record and the marker scan,
// reading SaveMethod, buffer size, port presence, host boxes and the log.
struct LookUpCase {
    const char* name;
    const char* table; // nullptr: the shipped table
    const char* code;
    bool found;
    GameCodeEntry entry;
};

class LookUpTest : public ::testing::TestWithParam<LookUpCase> {};

TEST_P(LookUpTest, ReadsTheEntryOfTheCode) {
    const LookUpCase& c = GetParam();
    // Starts from values no case expects, so a found lookup that leaves any field unwritten fails;
    // a miss is checked only through the return value.
    GameCodeEntry entry{true, 99, 0x1111, true};
    // A null table in the case selects the shipped kGameCodeTable.
    ASSERT_EQ(LookUpGameCode(c.table ? c.table : kGameCodeTable, c.code, entry), c.found);
    if (c.found) {
        EXPECT_EQ(entry.hasMethod, c.entry.hasMethod);
        EXPECT_EQ(entry.method, c.entry.method);
        EXPECT_EQ(entry.flashId, c.entry.flashId);
        EXPECT_EQ(entry.rtc, c.entry.rtc);
    }
}

// Columns are code, save type, chip as two hex bytes joined by a colon, and clock flag; "#" starts
// a comment, and tabs and a CRLF ending must parse like spaces. The chip "C2:09" gives flashId
// 0x09C2, so the first byte is the low half. DDDD to HHHH each break one rule, and IIII checks
// that a last line without a line end is still read.
const char* kSmallTable = "# code save flash clock\n"
                          "AAAA  sram      -      -\n"
                          "BBBB\tflash1m\tC2:09\trtc   # a comment after the entry\r\n"
                          "CCCC  -         -      rtc\n"
                          "DDDD  flash2m   -      -\n"
                          "EEEE  flash512  ZZ:09  -\n"
                          "FFFF  eeprom64k -\n"
                          "GGGG  none      00:00  -\n"
                          "HHHH  eeprom4k  -      clock\n"
                          "IIII  eeprom4k  -      -"; // no line end at the end of the text

// "-" as the save type gives hasMethod false with the clock still read; CodeIsWholeWord passes
// "AAA" plus a NUL so a prefix of AAAA must not match.
INSTANTIATE_TEST_SUITE_P(
    Entries, LookUpTest,
    ::testing::Values(
        LookUpCase{"ShippedClockAnd1Mbit", nullptr, "BPEE", true, {true, kSaveFlash1M, 0, true}},
        LookUpCase{"Shipped1MbitOnly", nullptr, "BPRE", true, {true, kSaveFlash1M, 0, false}},
        LookUpCase{"ShippedClockOnly", nullptr, "U3IE", true, {false, 0, 0, true}},
        LookUpCase{"ShippedAbsent", nullptr, "PTST", false, {}},
        LookUpCase{"Sram", kSmallTable, "AAAA", true, {true, kSaveSram, 0, false}},
        LookUpCase{"ChipAndTabs", kSmallTable, "BBBB", true, {true, kSaveFlash1M, 0x09C2, true}},
        LookUpCase{"NoSaveType", kSmallTable, "CCCC", true, {false, 0, 0, true}},
        LookUpCase{"UnknownType", kSmallTable, "DDDD", false, {}},
        LookUpCase{"BadChip", kSmallTable, "EEEE", false, {}},
        LookUpCase{"MissingColumn", kSmallTable, "FFFF", false, {}},
        LookUpCase{"ZeroChip", kSmallTable, "GGGG", false, {}},
        LookUpCase{"UnknownClock", kSmallTable, "HHHH", false, {}},
        LookUpCase{"LastLine", kSmallTable, "IIII", true, {true, kSaveEeprom4K, 0, false}},
        LookUpCase{"CodeIsWholeWord", kSmallTable, "AAA\0", false, {}},
        LookUpCase{"CommentIsNoCode", kSmallTable, "# co", false, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// Copies exactly four code bytes and the marker without its terminator; the zero fill ends both.
std::vector<u8> ImageWithCode(const char* code, const char* marker = nullptr) {
    std::vector<u8> image(512, 0);
    std::memcpy(image.data() + 0xAC, code, 4);
    if (marker) {
        std::memcpy(image.data() + 300, marker, std::strlen(marker));
    }
    return image;
}

using GameTableStartTest = BackupTest;

// The marker says SRAM; the table knows better, and nobody is asked.
TEST_F(GameTableStartTest, TableComesBeforeTheMarkerScan) {
    // The prepared yes answer goes unused, since no box may appear.
    MakeImage(ImageWithCode("BPEE", "SRAM_V113"));
    ASSERT_EQ(Start(kSaveAuto, true, {Host::kIdYes}), 0u);
    EXPECT_TRUE(TestHost::boxes.empty());
    EXPECT_EQ(Backup().SaveMethod, kSaveFlash1M);
    // 131072 bytes, the 1 Mbit size the entry names.
    EXPECT_EQ(Backup().BackupBufferSize, 131072u);
    // The entry's clock flag adds the port.
    EXPECT_TRUE(Backup().Port.Present);
    EXPECT_NE(LogContents().find(" Game code BPEE found in the cartridge table\n"), std::string::npos);
}

TEST_F(GameTableStartTest, ForcedTypeComesBeforeTheTable) {
    MakeImage(ImageWithCode("BPEE"));
    ASSERT_EQ(Start(kSaveSram), 0u);
    EXPECT_EQ(Backup().SaveMethod, kSaveSram);
    EXPECT_TRUE(Backup().Port.Present) << "the clock is there whatever the save type";
}

// An earlier run that guessed 512 Kbit left its record: the table's type is taken without a
// question, and the old bytes fill the first bank.
TEST_F(GameTableStartTest, TableComesBeforeTheSaveRecord) {
    MakeImage(ImageWithCode("BPRE"));
    // A 64 KiB pattern stands for the earlier 512 Kbit save; after the switch only those first
    // 65536 bytes are compared.
    std::vector<u8> old = Pattern(65536, 4);
    WriteBytes(DataPath(), old);
    WriteBytes(InfoPath(), InfoBytes(kSaveFlash));
    ASSERT_EQ(Start(kSaveAuto), 0u);
    EXPECT_TRUE(TestHost::boxes.empty());
    EXPECT_EQ(Backup().SaveMethod, kSaveFlash1M);
    // This entry has no clock flag, so no port.
    EXPECT_FALSE(Backup().Port.Present);
    EXPECT_EQ(BufferBytes(0, 65536), old);
}

TEST_F(GameTableStartTest, ClockOnlyEntryLeavesTheTypeToDetection) {
    MakeImage(ImageWithCode("U3IE", "EEPROM_V122"));
    // With hasMethod false the marker scan runs and asks one question, answered yes, while the
    // clock flag still adds the port.
    ASSERT_EQ(Start(kSaveAuto, true, {Host::kIdYes}), 0u);
    ASSERT_EQ(TestHost::boxes.size(), 1u);
    EXPECT_EQ(Backup().SaveMethod, kSaveEeprom4K);
    EXPECT_TRUE(Backup().Port.Present);
}

// A line the table cannot read is logged and counts as no entry: detection goes on as usual.
TEST_F(GameTableStartTest, UnreadableEntryIsIgnored) {
    MakeImage(ImageWithCode("DDDD"));
    ASSERT_EQ(Start(kSaveAuto), 0u);
    // Applied after Start with the small table, whose fifth line, counting the comment line as the
    // first, names an unknown type; the method stays automatic and the warning quotes that number
    // and the line.
    ApplyGameCodeTable(kSmallTable);
    EXPECT_EQ(Backup().SaveMethod, kSaveAuto);
    EXPECT_FALSE(Backup().MethodFromGameTable);
    EXPECT_NE(LogContents().find(
                  " WARNING: Game code table line 5 not understood, ignored: DDDD  flash2m   -      -\n"),
              std::string::npos);
}

} // namespace
