// Hostile files and settings reaching start-up and the save files: each gives its error code or a
// bounded run, and a good save on disk survives.
#include "backup/backup.h"
#include "core/machine_state.h"
#include "core/startup.h"
#include "support/machine_fixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#if !defined(_WIN32)
#include <unistd.h>
#endif

namespace fs = std::filesystem;

namespace {

std::vector<u8> ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<u8>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class HostileFilesTest : public ::testing::Test {
protected:
    void TearDown() override { StopMachine(); }
    std::string dir = MakeTempDir();
};

// Unreadable files need POSIX user ids (tests run as root, who reads anything).
#if !defined(_WIN32)
// Tests run as root, who reads any file: the start-up runs under an ordinary user id.
u32 StartAsOrdinaryUser(const std::string& image, const MachineConfig& config) {
    bool root = ::geteuid() == 0;
    if (root && ::seteuid(65534) != 0) {
        ADD_FAILURE() << "cannot drop privileges";
        return 0;
    }
    u32 code = StartMachine(image, config);
    if (root && ::seteuid(0) != 0) {
        ADD_FAILURE() << "cannot regain privileges";
    }
    return code;
}

TEST_F(HostileFilesTest, UnreadableImageIsRefused) {
    std::string image = WriteBytes(dir + "/locked.gba", std::vector<u8>(256, 0));
    fs::permissions(dir, fs::perms::all, fs::perm_options::add); // the ordinary user reaches it
    fs::permissions(image, fs::perms::none);
    EXPECT_EQ(StartAsOrdinaryUser(image, {}), kErrorImageUnreadable);
    EXPECT_EQ(Machine.RomImage, nullptr);
}

TEST_F(HostileFilesTest, UnreadableBiosIsRefused) {
    std::string image = WriteBytes(dir + "/game.gba", std::vector<u8>(256, 0));
    MachineConfig config;
    config.useBios = true;
    config.biosPath = WriteBytes(dir + "/locked.bios", std::vector<u8>(16384, 0));
    fs::permissions(dir, fs::perms::all, fs::perm_options::add);
    fs::permissions(config.biosPath, fs::perms::none);
    EXPECT_EQ(StartAsOrdinaryUser(image, config), kErrorBios);
    EXPECT_EQ(Machine.RomImage, nullptr);
}

#endif

TEST_F(HostileFilesTest, TenThousandCharacterBiosPathIsRefused) {
    std::string image = WriteBytes(dir + "/game.gba", std::vector<u8>(256, 0));
    MachineConfig config;
    config.useBios = true;
    config.biosPath = dir + "/" + std::string(10000, 'b');
    EXPECT_EQ(StartMachine(image, config), kErrorBios);
    config.biosPath = std::string(10000, '/'); // a folder, however it is spelt
    EXPECT_EQ(StartMachine(image, config), kErrorBios);
}

// SaveMethod 0xFFFFFFFF: the game's writes reach no memory, and the good SRAM save on disk (data
// and record) is still there for the next start with sane settings.
TEST_F(HostileFilesTest, UnknownSaveMethodKeepsTheSaveOnDisk) {
    fs::copy_file(TestProgram("backup_sram"), dir + "/game.gba");
    std::vector<u8> data(65536);
    for (size_t i = 0; i < data.size(); ++i) {
        data[i] = static_cast<u8>(i * 13 + 1);
    }
    WriteBytes(dir + "/game.nyxsav", data);
    WriteBytes(dir + "/game.info", {16, 0, 0, 0});

    MachineConfig hostile;
    hostile.saveMethod = 0xFFFFFFFF;
    ASSERT_EQ(StartMachine(dir + "/game.gba", hostile), 0u);
    EXPECT_EQ(Machine.Backup.SaveMethod, 0xFFFFFFFFu);
    RunFrames(3 * 60);
    StopMachine();
    EXPECT_EQ(ReadAll(dir + "/game.nyxsav"), data);
    EXPECT_EQ(ReadAll(dir + "/game.info"), (std::vector<u8>{16, 0, 0, 0}));

    ASSERT_EQ(StartMachine(dir + "/game.gba"), 0u);
    EXPECT_EQ(Machine.Backup.SaveMethod, kSaveSram);
    EXPECT_EQ(std::vector<u8>(Machine.Backup.BackupBuffer, Machine.Backup.BackupBuffer + 65536), data);
}

} // namespace
