// The real emulator killed with SIGKILL two seconds after a game wrote SRAM: the save files on
// disk hold the new data, written a quiet second after the writes.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

std::vector<unsigned char> ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The program stores these 8 bytes at the start of SRAM in its first frame, then idles.
const std::vector<unsigned char> kStored = {0x53, 0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC, 0xDE};

bool HoldsTheStore(const fs::path& data) {
    std::vector<unsigned char> bytes = ReadAll(data);
    return bytes.size() == 65536 && std::equal(kStored.begin(), kStored.end(), bytes.begin());
}

TEST(CrashSafeSave, KilledEmulatorLeavesTheNewSaveOnDisk) {
    fs::path dir = fs::temp_directory_path() / ("palimar-kill-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "config" / "Corvalen Studio");
    std::ofstream(dir / "config" / "Corvalen Studio" / "Palimar.conf")
        << "[General]\nUseExternalBIOS=0\nBootFromBIOS=0\nScanSaveLib=0\nSaveMethod=0\n";
    fs::copy_file(fs::path(PALIMAR_TEST_PROGRAM_DIR) / "backup_sram.gba", dir / "game.gba");
    const fs::path data = dir / "game.nyxsav";

    pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        ::setenv("XDG_CONFIG_HOME", (dir / "config").c_str(), 1);
        ::setenv("PALIMAR_DATA_DIR", dir.c_str(), 1);
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        ::execl(PALIMAR_EMULATOR, PALIMAR_EMULATOR, (dir / "game.gba").c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    // The store happens in the first frame; two seconds later the save must be there. A slow
    // (sanitizer) build gets longer, since a second of frames then takes longer than a second.
    std::this_thread::sleep_for(2s);
    auto deadline = std::chrono::steady_clock::now() + 30s;
    while (!HoldsTheStore(data) && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(100ms);
    }
    ASSERT_EQ(::kill(pid, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "the emulator ended by itself: " << status;

    EXPECT_TRUE(HoldsTheStore(data));
    EXPECT_EQ(ReadAll(dir / "game.info"), (std::vector<unsigned char>{16, 0, 0, 0}));
    for (const auto& entry : fs::directory_iterator(dir)) {
        EXPECT_NE(entry.path().extension(), ".tmp") << "a half-written file was left behind";
    }
    fs::remove_all(dir);
}

} // namespace
