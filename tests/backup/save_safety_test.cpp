// Progress is never lost without a word: saves the game's folder refuses go to the player's data
// folder and are found there again, failures everywhere are told once and retried, a save file
// changed behind the run is kept, and a second emulator on the same game leaves its save alone.
#include "backup/atomic_file.h"
#include "backup/backup.h"
#include "backup/save_flush.h"
#include "backup/save_place.h"
#include "backup/save_status.h"
#include "backup_fixture.h"
#include "bus/bus.h"
#include "core/log.h"
#include "core/startup.h"

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

// Where injected failures strike: the game's folder, the fallback folder, or both.
std::string gameFolder;
std::error_code gameFolderError;
std::error_code fallbackError;
int dataWrites = 0;

std::error_code Injected(const std::string& path) {
    if (path.find(".nyxsav") != std::string::npos && path.find(".lock") == std::string::npos) {
        ++dataWrites;
    }
    if (path.find("/saves/") != std::string::npos || path.find("\\saves\\") != std::string::npos) {
        return fallbackError;
    }
    return path.rfind(gameFolder, 0) == 0 ? gameFolderError : std::error_code{};
}

class SaveSafetyTest : public BackupTest {
protected:
    void SetUp() override {
        BackupTest::SetUp();
        data = MakeTempDir();
        gameFolder = dir;
        gameFolderError = fallbackError = {};
        dataWrites = 0;
        TakeSaveNotices();
        InjectWriteFailures(Injected);
    }
    void TearDown() override {
        StopMachine();
        InjectWriteFailures(nullptr);
        TakeSaveNotices();
    }
    u32 StartWithData(u32 method = kSaveSram) {
        MachineConfig config;
        config.saveMethod = method;
        config.dataFolder = data;
        return StartMachine(image, config);
    }
    std::string FallbackData() const { return InFallbackFolder(image, DataPath()); }

    std::string data; // the player's data folder
};

std::vector<SaveNoticeKind> Kinds(const std::vector<SaveNotice>& notices) {
    std::vector<SaveNoticeKind> kinds;
    for (const SaveNotice& notice : notices) {
        kinds.push_back(notice.kind);
    }
    return kinds;
}

struct Refusal {
    const char* name;
    std::errc gameFolder;
    std::errc fallback; // std::errc{} where the fallback folder takes the file
    const char* words;
};

class RefusedSaveTest : public SaveSafetyTest, public ::testing::WithParamInterface<Refusal> {};

// The old save is never touched; the new one lands in the fallback folder and is found there
// at the next start, or, when nothing takes it, the player is told once and it is retried.
TEST_P(RefusedSaveTest, ProgressIsWrittenElsewhereOrToldAndKept) {
    const Refusal& c = GetParam();
    const std::vector<u8> old = Pattern(65536, 1);
    WriteBytes(DataPath(), old);
    WriteBytes(InfoPath(), InfoBytes(kSaveSram));
    ASSERT_EQ(StartWithData(), 0u);
    gameFolderError = std::make_error_code(c.gameFolder);
    if (c.fallback != std::errc{}) {
        fallbackError = std::make_error_code(c.fallback);
    }
    BusWrite8(0x0E000000, 0x42);
    RunFrames(kQuietFrames + 2);
    std::vector<SaveNotice> notices = TakeSaveNotices();
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(ReadFileBytes(DataPath()), old) << "the save in the game's folder stays whole";
    EXPECT_EQ(WriteFailureWords(notices[0].error), c.words);

    if (c.fallback == std::errc{}) {
        EXPECT_EQ(notices[0].kind, SaveNoticeKind::kMoved);
        EXPECT_EQ(notices[0].path, FallbackData());
        EXPECT_EQ(ReadFileBytes(FallbackData())[0], 0x42);
        EXPECT_EQ(ReadFileBytes(InFallbackFolder(image, InfoPath())), InfoBytes(kSaveSram));
        EXPECT_NE(LogContents().find("its files now go to " + FallbackFolder(image)), std::string::npos);
        StopMachine();
        gameFolderError = {};
        ASSERT_EQ(StartWithData(), 0u);
        EXPECT_TRUE(SavingToFallback());
        EXPECT_EQ(BusRead8(0x0E000000), 0x42) << "found again at the next start";
        return;
    }
    // Nothing took it: a box is due once, the data stays in memory and is tried again.
    EXPECT_EQ(notices[0].kind, SaveNoticeKind::kNotWritten);
    EXPECT_TRUE(notices[0].firstFailure);
    EXPECT_TRUE(SaveUnwritten());
    RunFrames(400);
    EXPECT_TRUE(TakeSaveNotices().empty()) << "a retry that fails again is not told again";
    gameFolderError = fallbackError = {};
    RunFrames(300);
    EXPECT_EQ(Kinds(TakeSaveNotices()), std::vector<SaveNoticeKind>{SaveNoticeKind::kWrittenAgain});
    EXPECT_FALSE(SaveUnwritten());
    EXPECT_EQ(ReadFileBytes(DataPath())[0], 0x42);
}

INSTANTIATE_TEST_SUITE_P(Causes, RefusedSaveTest,
                         ::testing::Values(Refusal{"ReadOnlyFolder", std::errc::permission_denied,
                                                   std::errc{}, "permission denied"},
                                           Refusal{"ReadOnlyMedium", std::errc::read_only_file_system,
                                                   std::errc{}, "read-only medium"},
                                           Refusal{"FullDisk", std::errc::no_space_on_device, std::errc{},
                                                   "disk full"},
                                           Refusal{"FullDiskEverywhere", std::errc::no_space_on_device,
                                                   std::errc::no_space_on_device, "disk full"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SaveSafetyTest, ClosingWithAnUnwrittenSaveCanWriteItWhereThePlayerChooses) {
    ASSERT_EQ(StartWithData(), 0u);
    gameFolderError = fallbackError = std::make_error_code(std::errc::no_space_on_device);
    BusWrite8(0x0E000010, 0x77);
    EXPECT_FALSE(RetrySave());
    gameFolderError = fallbackError = {};
    std::string chosen = data + "/copy.nyxsav";
    EXPECT_FALSE(WriteSaveCopy(chosen));
    EXPECT_EQ(ReadFileBytes(chosen)[0x10], 0x77);
    EXPECT_EQ(ReadFileBytes(data + "/copy.info"), InfoBytes(kSaveSram));
    EXPECT_FALSE(SaveUnwritten());
    StopMachine();
    EXPECT_FALSE(fs::exists(DataPath())) << "nothing more is written once the copy is made";
}

TEST_F(SaveSafetyTest, AnUnchangedSaveIsNotWrittenAgain) {
    WriteBytes(DataPath(), Pattern(65536, 3));
    WriteBytes(InfoPath(), InfoBytes(kSaveSram));
    ASSERT_EQ(StartWithData(), 0u);
    u8 first = BusRead8(0x0E000000);
    BusWrite8(0x0E000000, static_cast<u8>(first + 1));
    BusWrite8(0x0E000000, first); // the game stored, but the contents are as they were loaded
    RunFrames(kQuietFrames + 2);
    StopMachine();
    EXPECT_EQ(dataWrites, 0);
}

struct BehindTheRun {
    const char* name;
    bool existedAtStart;
};

class ChangedBehindTest : public SaveSafetyTest, public ::testing::WithParamInterface<BehindTheRun> {};

// Another program (an emulator on the same game without the lock, a sync tool) wrote the save
// while this run played: its file is the newer one and stays; this run's data goes beside it.
TEST_P(ChangedBehindTest, TheNewerFileIsKeptAndThisRunsSaveGoesBesideIt) {
    if (GetParam().existedAtStart) {
        WriteBytes(DataPath(), Pattern(65536, 4));
        WriteBytes(InfoPath(), InfoBytes(kSaveSram));
    }
    ASSERT_EQ(StartWithData(), 0u);
    const std::vector<u8> theirs = Pattern(65536, 5);
    WriteBytes(DataPath(), theirs);
    BusWrite8(0x0E000000, 0x99);
    RunFrames(kQuietFrames + 2);
    BusWrite8(0x0E000001, 0x98); // a later save of this run goes to the same copy
    StopMachine();
    EXPECT_EQ(ReadFileBytes(DataPath()), theirs);
    std::vector<SaveNotice> notices = TakeSaveNotices();
    ASSERT_EQ(Kinds(notices), std::vector<SaveNoticeKind>{SaveNoticeKind::kConflict});
    const std::string& copy = notices[0].path;
    EXPECT_EQ(copy.rfind(DataPath() + ".conflict-", 0), 0u) << copy;
    std::vector<u8> ours = ReadFileBytes(copy);
    ASSERT_EQ(ours.size(), 65536u);
    EXPECT_EQ(ours[0], 0x99);
    EXPECT_EQ(ours[1], 0x98);
}

INSTANTIATE_TEST_SUITE_P(Files, ChangedBehindTest,
                         ::testing::Values(BehindTheRun{"Replaced", true}, BehindTheRun{"Created", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The test process holds the game; a runner started on it plays without writing the save, and
// once the game is closed the next runner writes as usual.
TEST_F(SaveSafetyTest, ASecondEmulatorOnTheGameLeavesItsSaveAlone) {
    InjectWriteFailures(nullptr);
    image = dir + "/sram.gba";
    fs::copy_file(TestProgram("backup_sram"), image);
    ASSERT_EQ(StartWithData(kSaveAuto), 0u);
    HeadlessResult second = RunHeadless({"--frames", "90", "--data-dir", data, image});
    EXPECT_EQ(second.exitCode, 0);
    EXPECT_EQ(second.values["save"], "locked");
    EXPECT_FALSE(fs::exists(dir + "/sram.nyxsav"));
    StopMachine();
    EXPECT_FALSE(fs::exists(dir + "/sram.nyxsav.lock")) << "the lock file goes with the lock";
    HeadlessResult third = RunHeadless({"--frames", "90", "--data-dir", data, image});
    EXPECT_EQ(third.values.count("save"), 0u) << third.output;
    EXPECT_TRUE(fs::exists(dir + "/sram.nyxsav"));
}

TEST_F(SaveSafetyTest, TwoGamesOfOneNameKeepApart) {
    std::string other = dir + "/other/game.gba";
    fs::create_directories(dir + "/other");
    EXPECT_NE(FallbackFolder(image), FallbackFolder(other));
    EXPECT_EQ(fs::path(FallbackFolder(image)).parent_path(), fs::path(DataFolder() + "/saves"));
    EXPECT_EQ(fs::path(FallbackFolder(image)).filename().string().rfind("game.gba-", 0), 0u);
}

} // namespace
