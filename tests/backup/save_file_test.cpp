// The save files beside the image: loading with the conflict question, writing at shutdown,
// the file names, damaged files, and writes that fail without costing the old save.
#include "backup/atomic_file.h"
#include "backup/backup.h"
#include "backup/save_place.h"
#include "backup/save_status.h"
#include "backup_fixture.h"
#include "bus/bus.h"
#include "core/host.h"
#include "core/log.h"
#include "core/startup.h"
#include "support/test_host.h"

#include <algorithm>
#include <csignal>
#include <filesystem>

#if !defined(_WIN32)
#include <sys/resource.h>
#include <unistd.h>
#endif

namespace fs = std::filesystem;

namespace {

using SaveFileTest = BackupTest;

struct Conflict {
    const char* name;
    u32 configured;
    u32 recorded;
    int answer;
    u32 method;
    u32 loaded; // bytes of the data file that reach the buffer
};

class ConflictTest : public BackupTest, public ::testing::WithParamInterface<Conflict> {};

TEST_P(ConflictTest, UserChoosesBetweenForcedAndRecordedMethod) {
    const Conflict& c = GetParam();
    std::vector<u8> data = Pattern(65536, 2);
    WriteBytes(DataPath(), data);
    WriteBytes(InfoPath(), InfoBytes(c.recorded));
    ASSERT_EQ(Start(c.configured, false, {c.answer}), 0u);
    ASSERT_EQ(TestHost::boxes.size(), 1u);
    EXPECT_EQ(TestHost::boxes[0].caption, "记忆方式冲突");
    EXPECT_EQ(TestHost::boxes[0].text, "您设定的卡带记忆方式与保存记录不符！是否使用保存的记忆方式？");
    EXPECT_EQ(TestHost::boxes[0].style, Host::kMbYesNo | Host::kMbIconQuestion);
    EXPECT_EQ(Backup().SaveMethod, c.method);
    ASSERT_GE(Backup().BackupBufferSize, c.loaded);
    EXPECT_EQ(BufferBytes(0, c.loaded), std::vector<u8>(data.begin(), data.begin() + c.loaded));
    if (Backup().BackupBufferSize > c.loaded) {
        EXPECT_EQ(Backup().BackupBuffer[c.loaded], 0xFF);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Answers, ConflictTest,
    ::testing::Values(Conflict{"FlashYes", kSaveSram, kSaveFlash, Host::kIdYes, kSaveFlash, 65536},
                      Conflict{"FlashNo", kSaveSram, kSaveFlash, Host::kIdNo, kSaveSram, 65536},
                      Conflict{"Eeprom64Yes", kSaveEeprom4K, kSaveEeprom64K, Host::kIdYes, kSaveEeprom64K,
                               8192},
                      Conflict{"Eeprom64No", kSaveEeprom4K, kSaveEeprom64K, Host::kIdNo, kSaveEeprom4K, 512}),
    [](const auto& info) { return std::string(info.param.name); });

// Info files that settle the method without a question; damaged ones count as no record.
struct QuietLoad {
    const char* name;
    u32 configured;
    std::vector<u8> info;
    u32 method;
};

class QuietLoadTest : public BackupTest, public ::testing::WithParamInterface<QuietLoad> {};

TEST_P(QuietLoadTest, LoadsWithoutQuestionAndKeepsTheData) {
    const QuietLoad& c = GetParam();
    std::vector<u8> data = Pattern(65536, 4);
    WriteBytes(DataPath(), data);
    WriteBytes(InfoPath(), c.info);
    ASSERT_EQ(Start(c.configured), 0u);
    EXPECT_TRUE(TestHost::boxes.empty());
    EXPECT_EQ(Backup().SaveMethod, c.method);
    u32 loaded = SaveDataSize(c.method);
    EXPECT_EQ(BufferBytes(0, loaded), std::vector<u8>(data.begin(), data.begin() + loaded));
    StopMachine(); // the game stored nothing: both files stay as they were
    EXPECT_EQ(ReadFileBytes(InfoPath()), c.info);
    EXPECT_EQ(ReadFileBytes(DataPath()), data);
}

INSTANTIATE_TEST_SUITE_P(
    Files, QuietLoadTest,
    ::testing::Values(QuietLoad{"RecordedInAutomaticMode", kSaveAuto, InfoBytes(kSaveFlash), kSaveFlash},
                      QuietLoad{"RecordedZero", kSaveSram, InfoBytes(0), kSaveSram},
                      QuietLoad{"Empty", kSaveSram, {}, kSaveSram},
                      QuietLoad{"Truncated", kSaveSram, {32, 0}, kSaveSram},
                      QuietLoad{"Garbage", kSaveSram, {0x78, 0x56, 0x34, 0x12}, kSaveSram},
                      QuietLoad{"UnknownCode", kSaveSram, {17, 0, 0, 0}, kSaveSram},
                      QuietLoad{"GarbageInAutomaticMode", kSaveAuto, {0x78, 0x56, 0x34, 0x12}, kSaveAuto}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SaveFileTest, DataFileOfAnotherSizeLoadsWhatFits) {
    std::vector<u8> shortData = Pattern(100, 5);
    WriteBytes(DataPath(), shortData);
    WriteBytes(InfoPath(), InfoBytes(kSaveEeprom4K));
    ASSERT_EQ(Start(kSaveAuto), 0u);
    EXPECT_EQ(BufferBytes(0, 100), shortData);
    EXPECT_EQ(BufferBytes(100, 412), std::vector<u8>(412, 0xFF));
    StopMachine(); // the game stored nothing: the file stays

    EXPECT_EQ(ReadFileBytes(DataPath()), shortData);

    std::vector<u8> longData = Pattern(20000, 6);
    WriteBytes(DataPath(), longData);
    ASSERT_EQ(Start(kSaveAuto), 0u);
    EXPECT_EQ(Backup().SaveMethod, kSaveEeprom4K);
    EXPECT_EQ(BufferBytes(0, 512), std::vector<u8>(longData.begin(), longData.begin() + 512));
}

TEST_F(SaveFileTest, ShutdownWritesWhatTheGameStored) {
    ASSERT_EQ(Start(kSaveAuto), 0u);
    BusWrite8(0x0E000010, 0x42);
    StopMachine();
    EXPECT_EQ(ReadFileBytes(InfoPath()), InfoBytes(kSaveSram));
    std::vector<u8> data = ReadFileBytes(DataPath());
    ASSERT_EQ(data.size(), 65536u);
    EXPECT_EQ(data[0x10], 0x42);
    EXPECT_EQ(data[0x11], 0xFF);
    EXPECT_EQ(FolderEntries(dir), (std::vector<std::string>{"game.gba", "game.info", "game.nyxsav"}));

    ASSERT_EQ(Start(kSaveAuto), 0u); // the next run takes it back
    EXPECT_EQ(Backup().SaveMethod, kSaveSram);
    EXPECT_EQ(BusRead8(0x0E000010), 0x42);
}

// Runs that store nothing leave a data file without a record alone and make no record.
TEST_F(SaveFileTest, RunWithoutStoresKeepsTheDataFileAndWritesNoRecord) {
    for (u32 method : {kSaveAuto, kSaveNone, kSaveSram}) {
        std::vector<u8> data = Pattern(65536, 7);
        WriteBytes(DataPath(), data);
        ASSERT_EQ(Start(method), 0u);
        StopMachine();
        EXPECT_FALSE(fs::exists(InfoPath())) << method;
        EXPECT_EQ(ReadFileBytes(DataPath()), data) << method;
    }
}

TEST_F(SaveFileTest, SizeSwitchIsWrittenAs64Kbit) {
    ASSERT_EQ(Start(kSaveEeprom4K), 0u);
    for (int i = 0; i < 2 + 14 + 1; ++i) { // a 64 Kbit read request
        BusWrite16(0x0D000000, i < 2 ? 1 : 0);
    }
    EXPECT_EQ(BusRead16(0x0D000000), 1);
    GameEepromWrite(1000, 14, {1, 2, 3, 4, 5, 6, 7, 8});
    StopMachine();
    EXPECT_EQ(ReadFileBytes(InfoPath()), InfoBytes(kSaveEeprom64K));
    std::vector<u8> expected(8192, 0xFF);
    for (u8 i = 0; i < 8; ++i) {
        expected[8000 + i] = i + 1;
    }
    EXPECT_EQ(ReadFileBytes(DataPath()), expected);
}

TEST_F(SaveFileTest, NamesComeFromTheLastDotOfThePath) {
    fs::create_directories(dir + "/roms.old");
    MakeImage(std::vector<u8>(256, 0), "roms.old/game");
    ASSERT_EQ(Start(kSaveSram), 0u);
    BusWrite8(0x0E000000, 1);
    StopMachine();
    EXPECT_EQ(ReadFileBytes(dir + "/roms.info"), InfoBytes(kSaveSram));
    EXPECT_EQ(ReadFileBytes(dir + "/roms.nyxsav").size(), 65536u);
}

TEST_F(SaveFileTest, PathWithoutDotHasNoSaveFiles) {
    ASSERT_EQ(dir.find('.'), std::string::npos);
    MakeImage(std::vector<u8>(256, 0), "game");
    ASSERT_EQ(Start(kSaveSram), 0u);
    BusWrite8(0x0E000000, 1);
    StopMachine();
    EXPECT_EQ(FolderEntries(dir), (std::vector<std::string>{"game", "game.gba"}));
}

// A saved SRAM game that has changed a byte: its shutdown would replace the data file.
class FailedSaveTest : public BackupTest {
protected:
    void SetUp() override {
        BackupTest::SetUp();
        WriteBytes(DataPath(), data);
        WriteBytes(InfoPath(), InfoBytes(kSaveSram));
        ASSERT_EQ(Start(kSaveAuto), 0u);
        BusWrite8(0x0E000000, 0x00);
    }
    void ExpectOldSaveKept() {
        EXPECT_EQ(ReadFileBytes(DataPath()), data);
        EXPECT_EQ(ReadFileBytes(InfoPath()), InfoBytes(kSaveSram));
        // The lock file is there while the game runs.
        EXPECT_EQ(FolderEntries(dir),
                  (std::vector<std::string>{"game.gba", "game.info", "game.nyxsav", "game.nyxsav.lock"}));
    }
    const std::vector<u8> data = Pattern(65536, 9);
};

// User ids, file-size limits and symbolic links are POSIX ways to make a write fail; Windows has
// none of them for an ordinary test.
#if !defined(_WIN32)
// A folder the emulator may not write: run the shutdown as an ordinary user. The save goes to
// the player's data folder instead.
TEST_F(FailedSaveTest, UnwritableFolderKeepsTheOldFiles) {
    fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                             fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    fs::permissions(DataFolder(), fs::perms::all);
    TakeSaveNotices();
    bool root = ::geteuid() == 0;
    ASSERT_TRUE(!root || ::seteuid(65534) == 0);
    WriteSaveFile();
    ASSERT_TRUE(!root || ::seteuid(0) == 0);
    fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add);
    ExpectOldSaveKept();
    std::vector<SaveNotice> notices = TakeSaveNotices();
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].kind, SaveNoticeKind::kMoved);
    EXPECT_EQ(WriteFailureWords(notices[0].error), "permission denied");
    EXPECT_EQ(ReadFileBytes(InFallbackFolder(image, DataPath()))[0], 0x00);
}

// A full disk: the process may not grow files beyond 100 bytes. The 4-byte info file
// still fits (it holds the same method).
TEST_F(FailedSaveTest, FailingWriteKeepsTheOldFile) {
    auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit previous{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &previous), 0);
    rlimit small = previous;
    small.rlim_cur = 100;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    TakeSaveNotices();
    WriteSaveFile();
    ::setrlimit(RLIMIT_FSIZE, &previous);
    std::signal(SIGXFSZ, previousHandler);

    ExpectOldSaveKept();
    // Nowhere took it: the player is told why, and the data is kept for the next try.
    std::vector<SaveNotice> notices = TakeSaveNotices();
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].kind, SaveNoticeKind::kNotWritten);
    EXPECT_EQ(WriteFailureWords(notices[0].error), "disk full");
    EXPECT_TRUE(SaveUnwritten());
}

#endif

TEST_F(SaveFileTest, ReadOnlyDataFileIsLeftAlone) {
    std::vector<u8> data = Pattern(65536, 11);
    WriteBytes(DataPath(), data);
    fs::permissions(DataPath(), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    ASSERT_EQ(Start(kSaveSram), 0u);
    BusWrite8(0x0E000000, 0x00);
    StopMachine();
    EXPECT_EQ(ReadFileBytes(DataPath()), data);
}

TEST_F(SaveFileTest, UnreadableDataFileIsNotReplaced) {
    fs::create_directories(DataPath()); // exists, but reads fail
    ASSERT_EQ(Start(kSaveSram), 0u);
    BusWrite8(0x0E000000, 0x00);
    StopMachine();
    EXPECT_TRUE(fs::is_directory(DataPath()));
    // No record either: it would name a method for data nobody could read.
    EXPECT_EQ(FolderEntries(dir), (std::vector<std::string>{"game.gba", "game.nyxsav"}));
}

#if !defined(_WIN32)
TEST_F(SaveFileTest, SymbolicLinkIsFollowed) {
    fs::create_directories(dir + "/elsewhere");
    std::string target = dir + "/elsewhere/real.nyxsav";
    WriteBytes(target, Pattern(65536, 12));
    fs::create_symlink(target, DataPath());
    ASSERT_EQ(Start(kSaveSram), 0u);
    BusWrite8(0x0E000000, 0x33);
    StopMachine();
    EXPECT_TRUE(fs::is_symlink(DataPath()));
    EXPECT_EQ(ReadFileBytes(target)[0], 0x33);
}
#endif

} // namespace
