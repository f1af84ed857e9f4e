// The cartridge's backup memory and clock as the frontend keeps them (.srm, .rtc): the size of the
// save type, a save written by the game that comes back at the next start, saves of another size
// taken as far as they fit, and the clock's record.
#include "core_frontend.h"
#include "runner_reference.h"

#include "support/machine_fixture.h"
#include "support/test_names.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

constexpr u32 kDemoStatus = 0x7000;   // 0x03007000 in IWRAM: loaded score, frame, score, magic
constexpr u32 kProgramResult = 0x200; // 0x02000200 in EWRAM, where the backup programs put what they read

std::vector<u8> ReadImage(const std::string& path) {
    std::string bytes = ReadWholeFile(path);
    return std::vector<u8>(bytes.begin(), bytes.end());
}

u32 IwramWord(CoreFrontend& core, u32 offset) {
    u32 value = 0;
    for (const retro_memory_descriptor& d : core.memoryMaps) {
        if (d.start == 0x03000000) {
            std::memcpy(&value, static_cast<const u8*>(d.ptr) + offset, sizeof(value));
        }
    }
    return value;
}

std::vector<u8> ProgramResult(CoreFrontend& core, size_t count) {
    std::vector<u8> ram = core.Memory(RETRO_MEMORY_SYSTEM_RAM);
    return std::vector<u8>(ram.begin() + kProgramResult, ram.begin() + kProgramResult + count);
}

struct SizeCase {
    const char* name;
    const char* saveType;
    const char* gameCode; // written into the header, nullptr to leave it
    size_t size;
};

class SaveRamSize : public ::testing::TestWithParam<SizeCase> {};

TEST_P(SaveRamSize, IsThatOfTheSaveTypeInEffect) {
    const SizeCase& c = GetParam();
    std::vector<u8> image = ReadImage(TestProgram("backup_sram"));
    if (c.gameCode) {
        std::memcpy(image.data() + 0xAC, c.gameCode, 4);
    }
    CoreFrontend::Settings settings;
    settings.options = {{"palimar_save_type", c.saveType}};
    CoreFrontend core(settings);
    ASSERT_TRUE(core.LoadGame(image));
    EXPECT_EQ(core.api.memorySize(RETRO_MEMORY_SAVE_RAM), c.size);
    EXPECT_EQ(core.api.memoryData(RETRO_MEMORY_SAVE_RAM) != nullptr, c.size != 0);
    // A new chip reads blank.
    std::vector<u8> save = core.Memory(RETRO_MEMORY_SAVE_RAM);
    EXPECT_EQ(std::count(save.begin(), save.end(), 0xFF), static_cast<std::ptrdiff_t>(c.size));
    EXPECT_EQ(core.api.memorySize(RETRO_MEMORY_RTC), 12u);
}

INSTANTIATE_TEST_SUITE_P(
    Types, SaveRamSize,
    ::testing::Values(SizeCase{"automatic", "0", nullptr, 65536}, SizeCase{"sram", "16", nullptr, 65536},
                      SizeCase{"flash512", "32", nullptr, 65536}, SizeCase{"flash1m", "33", nullptr, 131072},
                      SizeCase{"eeprom4k", "48", nullptr, 512}, SizeCase{"eeprom64k", "49", nullptr, 8192},
                      SizeCase{"none", "128", nullptr, 0}, SizeCase{"game_code_table", "0", "AXVE", 131072},
                      SizeCase{"forced_over_table", "16", "AXVE", 65536}),
    NameOfCase());

// The demo keeps its high score in SRAM: pressed A saves it, and the next start shows it. The
// frontend keeps the .srm; the core keeps the save type it settled on beside it.
CoreFrontend::Settings WithSaveFolder(const std::string& folder) {
    CoreFrontend::Settings settings;
    settings.saveFolder = folder;
    return settings;
}

std::vector<u8> PlayDemoAndSaveScore(const std::string& saveFolder, u32& score) {
    CoreFrontend core(WithSaveFolder(saveFolder));
    EXPECT_TRUE(core.LoadGameFile(PALIMAR_DEMO_IMAGE));
    core.RunFrames(50);
    core.RunFrame(kA);
    core.RunFrames(5);
    score = IwramWord(core, kDemoStatus + 8);
    EXPECT_GT(score, 0u);
    return core.Memory(RETRO_MEMORY_SAVE_RAM);
}

u32 DemoScoreLoadedFrom(const std::string& saveFolder, const std::vector<u8>& srm,
                        std::vector<u8>* region = nullptr) {
    CoreFrontend core(WithSaveFolder(saveFolder));
    EXPECT_TRUE(core.LoadGameFile(PALIMAR_DEMO_IMAGE));
    core.LoadIntoMemory(RETRO_MEMORY_SAVE_RAM, srm);
    core.RunFrames(5);
    if (region) {
        *region = core.Memory(RETRO_MEMORY_SAVE_RAM);
    }
    return IwramWord(core, kDemoStatus);
}

TEST(CoreSaves, ScoreSavedByTheDemoComesBackFromTheSrm) {
    std::string saves = MakeTempDir();
    u32 score = 0;
    std::vector<u8> srm = PlayDemoAndSaveScore(saves, score);
    ASSERT_EQ(srm.size(), 65536u);
    EXPECT_EQ(std::memcmp(srm.data(), "PLMR", 4), 0);
    // The record of the type the demo's first write chose: SRAM (16).
    EXPECT_EQ(ReadWholeFile(saves + "/demo.info"), std::string("\x10\0\0\0", 4));
    EXPECT_EQ(DemoScoreLoadedFrom(saves, srm), score);
    EXPECT_EQ(DemoScoreLoadedFrom(saves, std::vector<u8>(65536, 0xFF)), 0u);
    // Without the record the type is automatic again, and an automatic cartridge reads blank until
    // the game writes: the score is not seen.
    EXPECT_EQ(DemoScoreLoadedFrom(MakeTempDir(), srm), 0u);
}

// RetroArch loads a .srm of another size as far as it fits and writes back the region's size: a
// larger file makes the region as large (the chip takes its start), so that none of it is cut
// off; a smaller one leaves the rest of the chip blank.
TEST(CoreSaves, SrmOfAnotherSizeIsTakenAsFarAsItFitsAndNeverCut) {
    std::string saves = MakeTempDir();
    u32 score = 0;
    std::vector<u8> srm = PlayDemoAndSaveScore(saves, score);
    std::vector<u8> larger = srm;
    larger.resize(131072, 0x11);
    WriteBytes(saves + "/demo.srm", larger);
    std::vector<u8> region;
    EXPECT_EQ(DemoScoreLoadedFrom(saves, larger, &region), score);
    EXPECT_EQ(region, larger);

    std::vector<u8> smaller(srm.begin(), srm.begin() + 9); // magic, score and check byte
    WriteBytes(saves + "/demo.srm", smaller);
    EXPECT_EQ(DemoScoreLoadedFrom(saves, smaller, &region), score);
    ASSERT_EQ(region.size(), 65536u);
    EXPECT_EQ(std::count(region.begin() + 9, region.end(), 0xFF), 65536 - 9);
}

// A restart keeps the save the frontend holds.
TEST(CoreSaves, ResetKeepsTheSave) {
    CoreFrontend core;
    ASSERT_TRUE(core.LoadGameFile(PALIMAR_DEMO_IMAGE));
    core.RunFrames(40);
    core.RunFrame(kA);
    core.RunFrames(3);
    u32 score = IwramWord(core, kDemoStatus + 8);
    ASSERT_GT(score, 0u);
    core.api.reset();
    core.RunFrames(5);
    EXPECT_EQ(IwramWord(core, kDemoStatus), score);
    EXPECT_LT(IwramWord(core, kDemoStatus + 4), 10u) << "the demo started again";
}

// The EEPROM is found by the game's first access (automatic type): its save sits at the start of
// the region and is read back at the next start.
TEST(CoreSaves, EepromSaveFoundInGameComesBack) {
    const std::vector<u8> kPattern = {0x45, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77};
    std::vector<u8> srm;
    {
        CoreFrontend core;
        ASSERT_TRUE(core.LoadGameFile(TestProgram("backup_eeprom")));
        core.RunFrames(10);
        srm = core.Memory(RETRO_MEMORY_SAVE_RAM);
        ASSERT_EQ(srm.size(), 65536u);
        EXPECT_NE(ProgramResult(core, 8), kPattern) << "nothing saved yet";
    }
    ASSERT_TRUE(std::equal(kPattern.begin(), kPattern.end(), srm.begin()));
    CoreFrontend core;
    ASSERT_TRUE(core.LoadGameFile(TestProgram("backup_eeprom")));
    core.LoadIntoMemory(RETRO_MEMORY_SAVE_RAM, srm);
    core.RunFrames(10);
    EXPECT_EQ(ProgramResult(core, 8), kPattern);
}

// The clock program sets the cartridge clock to 2031 when it does not show that year; the record
// of that setting brings it back. A damaged record is refused.
TEST(CoreSaves, ClockRecordComesBackAndADamagedOneIsRefused) {
    constexpr size_t kYear = 4; // RESULT+4: the year byte of the date read
    std::vector<u8> record;
    {
        CoreFrontend core;
        ASSERT_TRUE(core.LoadGameFile(TestProgram("rtc_clock")));
        core.RunFrames(10);
        EXPECT_NE(ProgramResult(core, 5)[kYear], 0x31);
        record = core.Memory(RETRO_MEMORY_RTC);
    }
    ASSERT_EQ(record.size(), 12u);
    ASSERT_NE(record, std::vector<u8>(12, 0)) << "the clock was set";

    std::vector<u8> damaged = record;
    damaged[11] = 0x55;
    for (const auto& [rtc, year] : {std::pair{record, 0x31}, std::pair{damaged, -1}}) {
        CoreFrontend core;
        ASSERT_TRUE(core.LoadGameFile(TestProgram("rtc_clock")));
        core.LoadIntoMemory(RETRO_MEMORY_RTC, rtc);
        core.RunFrames(10);
        if (year > 0) {
            EXPECT_EQ(ProgramResult(core, 5)[kYear], year);
        } else {
            EXPECT_NE(ProgramResult(core, 5)[kYear], 0x31);
            EXPECT_NE(core.Memory(RETRO_MEMORY_RTC), damaged) << "the region shows the clock, not the damage";
        }
    }
}

} // namespace
