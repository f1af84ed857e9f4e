// Where the runner's saves go when the game's folder cannot take them, as a player meets it: an
// installed game in a folder the player may not write, a read-only save file and a full file
// system. The checks that need another user run the runner as "nobody" when the tests run as
// root (as in CI) and make the folder read-only otherwise; the full file system is a small
// tmpfs, mounted where the tests may mount (skipped elsewhere; the file layer's injected
// failures cover the same rule in the backup tests).
#include <gtest/gtest.h>

#include <algorithm>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <grp.h>
#include <map>
#include <sstream>
#include <string>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr uid_t kPlayer = 65534; // nobody

bool Root() {
    return ::geteuid() == 0;
}

// The runner's key=value lines; as the player (nobody) when `asPlayer` and the tests are root.
std::map<std::string, std::string> RunRunner(const std::vector<std::string>& args, bool asPlayer = false,
                                             int* exitCode = nullptr) {
    int pipeFds[2];
    EXPECT_EQ(::pipe(pipeFds), 0);
    pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(pipeFds[1], 1);
        ::close(pipeFds[0]);
        if (asPlayer && Root() &&
            (::setgroups(0, nullptr) != 0 || ::setgid(kPlayer) != 0 || ::setuid(kPlayer) != 0)) {
            ::_exit(126);
        }
        std::vector<char*> argv = {const_cast<char*>(PALIMAR_HEADLESS)};
        for (const std::string& a : args) {
            argv.push_back(const_cast<char*>(a.c_str()));
        }
        argv.push_back(nullptr);
        ::execv(PALIMAR_HEADLESS, argv.data());
        ::_exit(127);
    }
    ::close(pipeFds[1]);
    std::string output;
    char buffer[4096];
    ssize_t n = 0;
    while ((n = ::read(pipeFds[0], buffer, sizeof(buffer))) > 0) {
        output.append(buffer, static_cast<size_t>(n));
    }
    ::close(pipeFds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (exitCode) {
        *exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::map<std::string, std::string> values;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        size_t eq = line.find('=');
        if (eq != std::string::npos) {
            values[line.substr(0, eq)] = line.substr(eq + 1);
        }
    }
    return values;
}

std::string Folder(const std::string& name) {
    fs::path dir = fs::temp_directory_path() / ("palimar-saves-" + std::to_string(::getpid())) / name;
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir.string();
}

std::vector<std::string> Entries(const std::string& dir) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::string Bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The player's data folder, writable by the player whoever runs the tests.
std::string PlayerDataFolder(const std::string& name) {
    std::string data = Folder(name);
    fs::permissions(data, fs::perms::all);
    fs::permissions(fs::path(data).parent_path(), fs::perms::all);
    return data;
}

// As after `make install`: the demo in a folder only its owner may write. Its first start asks
// for the save type (answered yes), which makes its save files: they go to the player's folder,
// and the next start finds them there without asking again.
TEST(SavePlaces, TheInstalledDemoSavesInThePlayersDataFolder) {
    std::string share = Folder("share");
    std::string demo = share + "/demo.gba";
    fs::copy_file(PALIMAR_DEMO, demo);
    fs::permissions(share, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                               fs::perms::others_read | fs::perms::others_exec);
    if (!Root()) {
        fs::permissions(share, fs::perms::owner_write, fs::perm_options::remove);
    }
    std::string data = PlayerDataFolder("data");
    int code = -1;
    auto first = RunRunner({"--answer", "yes", "--frames", "30", "--data-dir", data, demo}, true, &code);
    EXPECT_EQ(code, 0);
    ASSERT_EQ(first.count("save"), 1u);
    std::string moved = first["save"];
    ASSERT_EQ(moved.rfind("fallback " + data + "/saves/demo.gba-", 0), 0u) << moved;
    std::string saved = moved.substr(std::string("fallback ").size());
    EXPECT_EQ(fs::path(saved).filename(), "demo.nyxsav");
    EXPECT_TRUE(fs::exists(fs::path(saved).parent_path() / "demo.info"));
    EXPECT_EQ(Entries(share), std::vector<std::string>{"demo.gba"});

    auto second = RunRunner({"--frames", "30", "--data-dir", data, demo}, true, &code);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(second.count("box"), 0u) << "the recorded type is found in the player's folder";
    EXPECT_EQ(second.count("save"), 0u);
    fs::permissions(share, fs::perms::owner_all, fs::perm_options::add);
}

TEST(SavePlaces, AReadOnlySaveFileIsKeptAndTheNewSaveGoesElsewhere) {
    std::string games = Folder("readonly-file");
    std::string game = games + "/sram.gba";
    fs::copy_file(PALIMAR_TEST_PROGRAM_DIR "/backup_sram.gba", game);
    std::ofstream(games + "/sram.nyxsav", std::ios::binary) << std::string(65536, '\x11');
    fs::permissions(games + "/sram.nyxsav",
                    fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    std::string data = PlayerDataFolder("readonly-file-data");
    auto run = RunRunner({"--save-method", "16", "--frames", "90", "--data-dir", data, game});
    ASSERT_EQ(run.count("save"), 1u);
    std::string saved = run["save"].substr(std::string("fallback ").size());
    EXPECT_EQ(Bytes(games + "/sram.nyxsav"), std::string(65536, '\x11'));
    EXPECT_EQ(Bytes(saved).substr(0, 1), "\x53");
}

// A small file system filled to the last byte: the save goes to the data folder; with the data
// folder on the full file system too, the runner says it could write nowhere, and the save
// already there is whole.
TEST(SavePlaces, AFullFileSystem) {
    if (!Root()) {
        GTEST_SKIP() << "mounting a small file system needs root";
    }
    std::string mountPoint = Folder("full");
    if (::mount("tmpfs", mountPoint.c_str(), "tmpfs", 0, "size=256k") != 0) {
        GTEST_SKIP() << "no tmpfs here";
    }
    std::string game = mountPoint + "/sram.gba";
    fs::copy_file(PALIMAR_TEST_PROGRAM_DIR "/backup_sram.gba", game);
    std::ofstream(mountPoint + "/sram.nyxsav", std::ios::binary) << std::string(65536, '\x22');
    {
        std::ofstream filler(mountPoint + "/filler", std::ios::binary);
        std::string block(4096, '\0');
        while (filler.write(block.data(), static_cast<std::streamsize>(block.size())) && filler.flush()) {
        }
    }
    std::string data = PlayerDataFolder("full-data");
    int code = -1;
    auto elsewhere =
        RunRunner({"--save-method", "16", "--frames", "90", "--data-dir", data, game}, false, &code);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(elsewhere["save"].rfind("fallback " + data + "/saves/", 0), 0u) << elsewhere["save"];

    fs::remove_all(data + "/saves");
    std::string fullData = mountPoint + "/data";
    auto nowhere =
        RunRunner({"--save-method", "16", "--frames", "90", "--data-dir", fullData, game}, false, &code);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(nowhere["save"], "unwritable disk full");
    EXPECT_EQ(Bytes(mountPoint + "/sram.nyxsav"), std::string(65536, '\x22'));
    for (const std::string& name : Entries(mountPoint)) {
        EXPECT_EQ(name.find(".tmp"), std::string::npos) << "no half-written file stays behind: " << name;
    }
    ::umount(mountPoint.c_str());
}

} // namespace
