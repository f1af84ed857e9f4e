// A save on disk of one method meets a run of another (forced in the settings, the conflict
// question answered No): it is replaced only when the game stores into its backup memory, and
// then the previous file is kept as game.nyxsav.bak. A run that stores nothing and settles
// nothing by an answer leaves the folder as it found it.
#include "backup/backup.h"
#include "backup/save_flush.h"
#include "backup_fixture.h"
#include "bus/bus.h"
#include "core/host.h"
#include "core/log.h"
#include "support/test_host.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

namespace fs = std::filesystem;

namespace {

struct GameStore {
    const char* name;
    u32 method;
    std::function<void()> store; // the game stores 0x5A at byte 0x10 of its backup memory
};

const GameStore kSram{"Sram", kSaveSram, [] { BusWrite8(0x0E000010, 0x5A); }};
const GameStore kFlash{"Flash", kSaveFlash, [] { GameFlashProgram(0x10, 0x5A); }};
const GameStore kEeprom{"Eeprom", kSaveEeprom4K, [] { GameEepromWrite(2, 6, {0x5A, 0, 0, 0, 0, 0, 0, 0}); }};

struct Replacement {
    const char* name;
    u32 recorded;  // method of the save on disk
    u32 diskBytes; // its size
    GameStore run; // the method of this run and how its game stores
};

std::string Log() {
    std::ifstream in(DataFilePath("PALIMARLOG.TXT"));
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class SaveReplacementTest : public BackupTest, public ::testing::WithParamInterface<Replacement> {
protected:
    void SetUp() override {
        BackupTest::SetUp();
        MakeImage({0xFE, 0xFF, 0xFF, 0xEA}); // b . : frames pass quickly
        disk = Pattern(GetParam().diskBytes, 3);
        WriteBytes(DataPath(), disk);
        WriteBytes(InfoPath(), InfoBytes(GetParam().recorded));
        ASSERT_EQ(Start(GetParam().run.method, false, {Host::kIdNo}), 0u);
        ASSERT_EQ(TestHost::boxes.size(), 1u) << "the conflict question";
        ASSERT_EQ(Backup().SaveMethod, GetParam().run.method);
    }
    std::string BakPath() const { return DataPath() + ".bak"; }
    std::vector<u8> disk;
};

TEST_P(SaveReplacementTest, RunWithoutStoresLeavesTheSaveAlone) {
    RunFrames(2 * kQuietFrames);
    StopMachine();
    EXPECT_EQ(ReadFileBytes(DataPath()), disk);
    EXPECT_EQ(ReadFileBytes(InfoPath()), InfoBytes(GetParam().recorded));
    EXPECT_EQ(FolderEntries(dir), (std::vector<std::string>{"game.gba", "game.info", "game.nyxsav"}));
}

TEST_P(SaveReplacementTest, StoringGameReplacesItAndKeepsTheOldFileOnce) {
    const GameStore& run = GetParam().run;
    run.store();
    RunFrames(kQuietFrames + 1); // written a quiet second later
    std::vector<u8> first = ReadFileBytes(DataPath());
    ASSERT_EQ(first.size(), SaveDataSize(run.method));
    EXPECT_EQ(first[0x10], 0x5A);
    EXPECT_EQ(ReadFileBytes(InfoPath()), InfoBytes(run.method));
    EXPECT_EQ(ReadFileBytes(BakPath()), disk);
    EXPECT_NE(
        Log().find(" Save data of another kind replaced; the previous file is kept as " + BakPath() + "\n"),
        std::string::npos)
        << Log();

    // Later writes of this run and the next run replace the save, never the kept file.
    Backup().BackupBuffer[0x20] = 0x77;
    NoteBackupChange();
    RunFrames(kQuietFrames + 1);
    StopMachine();
    EXPECT_EQ(ReadFileBytes(DataPath())[0x20], 0x77);
    ASSERT_EQ(Start(kSaveAuto), 0u);
    EXPECT_EQ(Backup().SaveMethod, run.method);
    run.store();
    StopMachine();
    EXPECT_EQ(ReadFileBytes(BakPath()), disk);
    EXPECT_EQ(FolderEntries(dir),
              (std::vector<std::string>{"game.gba", "game.info", "game.nyxsav", "game.nyxsav.bak"}));
}

// The kept copy cannot be made (a read-only .bak from an earlier replacement): the save stays.
TEST_P(SaveReplacementTest, WithoutTheKeptCopyNothingIsReplaced) {
    std::vector<u8> older = Pattern(100, 9);
    WriteBytes(BakPath(), older);
    fs::permissions(BakPath(), fs::perms::owner_read);
    GetParam().run.store();
    StopMachine();
    fs::permissions(BakPath(), fs::perms::owner_all);
    EXPECT_EQ(ReadFileBytes(DataPath()), disk);
    EXPECT_EQ(ReadFileBytes(InfoPath()), InfoBytes(GetParam().recorded));
    EXPECT_EQ(ReadFileBytes(BakPath()), older);
    EXPECT_NE(Log().find(" WARNING: Could not keep the previous save data as " + BakPath()),
              std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Saves, SaveReplacementTest,
                         ::testing::Values(Replacement{"SramSaveEepromRun", kSaveSram, 65536, kEeprom},
                                           Replacement{"SramSaveFlashRun", kSaveSram, 65536, kFlash},
                                           Replacement{"FlashSaveSramRun", kSaveFlash, 65536, kSram},
                                           Replacement{"FlashSaveEepromRun", kSaveFlash, 65536, kEeprom},
                                           Replacement{"EepromSaveSramRun", kSaveEeprom4K, 512, kSram},
                                           Replacement{"EepromSaveFlashRun", kSaveEeprom4K, 512, kFlash},
                                           Replacement{"Eeprom64kSaveEeprom4kRun", kSaveEeprom64K, 8192,
                                                       kEeprom}),
                         [](const auto& info) { return std::string(info.param.name); });

// The case as a user meets it, through the runner: an SRAM save, EEPROM forced in the settings,
// the conflict question answered No, a game that does not save; then another game.
TEST(SaveReplacementRun, ForcedTypeNeitherReplacesNorCreatesSaves) {
    std::string dir = MakeTempDir();
    std::string image = WriteBytes(dir + "/game.gba", {0xFE, 0xFF, 0xFF, 0xEA});
    std::vector<u8> disk = Pattern(65536, 8);
    WriteBytes(dir + "/game.nyxsav", disk);
    WriteBytes(dir + "/game.info", InfoBytes(kSaveSram));
    HeadlessResult run = RunHeadless({"--save-method", "48", "--answer", "no", "--frames", "120", image});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.values["box"], "记忆方式冲突");
    EXPECT_EQ(ReadFileBytes(dir + "/game.nyxsav"), disk);
    EXPECT_EQ(ReadFileBytes(dir + "/game.info"), InfoBytes(kSaveSram));

    std::string other = WriteBytes(dir + "/other.gba", {0xFE, 0xFF, 0xFF, 0xEA});
    ASSERT_EQ(RunHeadless({"--save-method", "48", "--frames", "120", other}).exitCode, 0);
    EXPECT_EQ(FolderEntries(dir),
              (std::vector<std::string>{"game.gba", "game.info", "game.nyxsav", "other.gba"}));
}

class NewGameTest : public BackupTest, public ::testing::WithParamInterface<GameStore> {};

// A forced method on a game that never saves makes no files; one that saves gets both.
TEST_P(NewGameTest, FilesAppearOnlyWhenTheGameStores) {
    MakeImage({0xFE, 0xFF, 0xFF, 0xEA});
    ASSERT_EQ(Start(GetParam().method), 0u);
    RunFrames(2 * kQuietFrames);
    StopMachine();
    EXPECT_EQ(FolderEntries(dir), std::vector<std::string>{"game.gba"});

    ASSERT_EQ(Start(GetParam().method), 0u);
    GetParam().store();
    StopMachine();
    EXPECT_EQ(FolderEntries(dir), (std::vector<std::string>{"game.gba", "game.info", "game.nyxsav"}));
    EXPECT_EQ(ReadFileBytes(DataPath())[0x10], 0x5A);
}

INSTANTIATE_TEST_SUITE_P(Methods, NewGameTest, ::testing::Values(kSram, kFlash, kEeprom),
                         [](const auto& info) { return std::string(info.param.name); });

// Automatic mode with a data file but no record: its contents never reach the buffer, so the
// first store keeps them.
TEST_F(BackupTest, SaveWithoutRecordIsKeptWhenAutomaticModeReplacesIt) {
    std::vector<u8> disk = Pattern(65536, 5);
    WriteBytes(DataPath(), disk);
    ASSERT_EQ(Start(kSaveAuto), 0u);
    BusWrite8(0x0E000010, 0x5A);
    StopMachine();
    EXPECT_EQ(ReadFileBytes(DataPath() + ".bak"), disk);
    EXPECT_EQ(ReadFileBytes(DataPath())[0x10], 0x5A);
    EXPECT_EQ(ReadFileBytes(InfoPath()), InfoBytes(kSaveSram));
}

// The marker question answered Yes is recorded even when the game does not store; the same
// answer over a save of another size records nothing that would contradict it.
TEST_F(BackupTest, AnsweredMarkerIsRecordedWithoutStores) {
    std::vector<u8> image(256, 0);
    const char marker[] = "SRAM_V113";
    std::copy(marker, marker + 9, image.begin() + 100);
    MakeImage(image);
    ASSERT_EQ(Start(kSaveAuto, true, {Host::kIdYes}), 0u);
    EXPECT_TRUE(Backup().MethodAnswered);
    StopMachine();
    EXPECT_EQ(ReadFileBytes(InfoPath()), InfoBytes(kSaveSram));
    EXPECT_EQ(ReadFileBytes(DataPath()), std::vector<u8>(65536, 0xFF));

    fs::remove(InfoPath());
    std::vector<u8> eeprom = Pattern(512, 1);
    WriteBytes(DataPath(), eeprom);
    ASSERT_EQ(Start(kSaveAuto, true, {Host::kIdYes}), 0u);
    StopMachine();
    EXPECT_EQ(ReadFileBytes(DataPath()), eeprom);
    EXPECT_FALSE(fs::exists(InfoPath()));
}

} // namespace
