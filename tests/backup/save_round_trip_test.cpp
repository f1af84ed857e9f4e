// End to end with the headless runner: a program saves 8 bytes in its backup memory, the
// run ends and writes the save files, and a second run of the same image reads them back.
#include "backup/backup.h"
#include "backup_fixture.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

struct RoundTrip {
    const char* program;
    u32 method;
    u32 dataSize;
    u32 firstWord; // RESULT as words, little-endian
    u32 secondWord;
    u32 configured = 0; // the --save-method of both runs
    u32 dataOffset = 0; // where the saved bytes sit in the data file
};

class SaveRoundTripTest : public ::testing::TestWithParam<RoundTrip> {};

HeadlessResult RunImage(const std::string& image, u32 configured) {
    return RunHeadless({"--frames", "3", "--no-scan", "--save-method", std::to_string(configured), "--peek",
                        "0x02000200:2", image});
}

TEST_P(SaveRoundTripTest, SecondRunReadsTheSaveBack) {
    const RoundTrip& c = GetParam();
    std::string dir = MakeTempDir();
    std::string image = dir + "/game.gba";
    fs::copy_file(TestProgram(c.program), image);

    char expected[2][9];
    std::snprintf(expected[0], sizeof(expected[0]), "%08X", c.firstWord);
    std::snprintf(expected[1], sizeof(expected[1]), "%08X", c.secondWord);

    HeadlessResult first = RunImage(image, c.configured);
    ASSERT_EQ(first.exitCode, 0) << first.output;
    EXPECT_NE(first.values["mem[0x02000200]"], expected[0]) << "the first run found a save";
    EXPECT_EQ(ReadFileBytes(dir + "/game.info"), InfoBytes(c.method));
    std::vector<u8> data = ReadFileBytes(dir + "/game.nyxsav");
    ASSERT_EQ(data.size(), c.dataSize);
    const u8* saved = data.data() + c.dataOffset;
    EXPECT_EQ(saved[0] | saved[1] << 8 | saved[2] << 16 | static_cast<u32>(saved[3]) << 24, c.firstWord);

    HeadlessResult second = RunImage(image, c.configured);
    ASSERT_EQ(second.exitCode, 0) << second.output;
    EXPECT_EQ(second.values["mem[0x02000200]"], expected[0]);
    EXPECT_EQ(second.values["mem[0x02000204]"], expected[1]);
    EXPECT_EQ(ReadFileBytes(dir + "/game.nyxsav"), data);
}

INSTANTIATE_TEST_SUITE_P(
    Programs, SaveRoundTripTest,
    ::testing::Values(RoundTrip{"backup_sram", kSaveSram, 65536, 0x56341253, 0xDEBC9A78},
                      RoundTrip{"backup_flash", kSaveFlash, 65536, 0x65432146, 0xEDCBA987},
                      RoundTrip{"backup_eeprom", kSaveEeprom4K, 512, 0x33221145, 0x77665544},
                      RoundTrip{"backup_flash1m", kSaveFlash1M, 131072, 0x6142314D, 0x31206B6E, kSaveFlash1M,
                                0x10000}),
    [](const auto& info) { return std::string(info.param.program); });

// A game erases the whole chip and polls a byte until it reads 0xFF, as save libraries do.
TEST(FlashChipEraseProgramTest, PollLoopEndsAndTheSaveIsBlank) {
    std::string dir = MakeTempDir();
    std::string image = dir + "/game.gba";
    fs::copy_file(TestProgram("backup_flash_chip_erase"), image);
    HeadlessResult run =
        RunHeadless({"--frames", "3", "--no-scan", "--save-method", "32", "--peek", "0x02000200:3", image});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.values["mem[0x02000200]"], "00000000") << "programmed before the erase";
    EXPECT_EQ(run.values["mem[0x02000204]"], "00000001") << "the first poll sees the erased byte";
    EXPECT_EQ(run.values["mem[0x02000208]"], "0000C0DE");
    std::vector<u8> data = ReadFileBytes(dir + "/game.nyxsav");
    ASSERT_EQ(data.size(), 65536u);
    EXPECT_TRUE(std::all_of(data.begin(), data.end(), [](u8 b) { return b == 0xFF; }));
}

} // namespace
