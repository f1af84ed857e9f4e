// The programs started as a user starts them: --help and --version answer and exit 0, a windowed
// program without a display says so on standard error (naming the windowless runner) instead of
// aborting, and the runner takes key names in any case.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

struct Outcome {
    int exitCode = -1; // -1: ended by a signal
    std::string out;
    std::string err;
    double secondsAfterSignal = 0; // with a signal sent: how long the program took to end after it
};

std::string ReadAll(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Runs the program with exactly this environment (no shell), its output in files; with
// `terminateAfterMs`, SIGTERM is sent that long after the start.
Outcome RunProgram(const std::string& program, const std::vector<std::string>& args,
                   const std::map<std::string, std::string>& environment, int terminateAfterMs = 0) {
    std::string dir = std::filesystem::temp_directory_path() / ("palimar-cli-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::string out = dir + "/out", err = dir + "/err";
    pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600), 1);
        ::dup2(::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600), 2);
        std::vector<std::string> strings;
        for (const auto& [name, value] : environment) {
            strings.push_back(name + "=" + value);
        }
        std::vector<char*> env, argv = {const_cast<char*>(program.c_str())};
        for (std::string& s : strings) {
            env.push_back(s.data());
        }
        env.push_back(nullptr);
        for (const std::string& a : args) {
            argv.push_back(const_cast<char*>(a.c_str()));
        }
        argv.push_back(nullptr);
        ::execve(program.c_str(), argv.data(), env.data());
        ::_exit(127);
    }
    std::chrono::steady_clock::time_point signalled;
    if (terminateAfterMs > 0) {
        std::this_thread::sleep_for(std::chrono::milliseconds(terminateAfterMs));
        ::kill(pid, SIGTERM);
        signalled = std::chrono::steady_clock::now();
    }
    int status = 0;
    if (terminateAfterMs > 0) {
        // A program that ignores the signal is killed after a while, so the test fails, not hangs.
        for (int waited = 0; ::waitpid(pid, &status, WNOHANG) == 0; ++waited) {
            if (waited == 100) {
                ::kill(pid, SIGKILL);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    } else {
        ::waitpid(pid, &status, 0);
    }
    Outcome outcome;
    if (terminateAfterMs > 0) {
        outcome.secondsAfterSignal =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - signalled).count();
    }
    outcome.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    outcome.out = ReadAll(out);
    outcome.err = ReadAll(err);
    std::filesystem::remove_all(dir);
    return outcome;
}

// A home folder of this run for the programs, removed when the tests end.
struct TestHome {
    std::string path =
        std::filesystem::temp_directory_path() / ("palimar-cli-home-" + std::to_string(::getpid()));
    ~TestHome() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
};

std::map<std::string, std::string> BaseEnvironment() {
    static TestHome testHome;
    const std::string& home = testHome.path;
    return {{"HOME", home},
            {"PATH", "/usr/bin:/bin"},
            {"XDG_CONFIG_HOME", home + "/config"},
            {"PALIMAR_DATA_DIR", home + "/data"},
            {"SDL_AUDIODRIVER", "dummy"}};
}

struct Program {
    const char* name;
    const char* path;
};

const Program kPrograms[] = {{"Palimar_Win32", PALIMAR_EMULATOR},
                             {"PalimarFront", PALIMAR_FRONT},
                             {"palimar-headless", PALIMAR_HEADLESS}};

class ProgramOptions : public ::testing::TestWithParam<Program> {};

TEST_P(ProgramOptions, HelpAndVersionAnswerWithoutADisplay) {
    const Program& p = GetParam();
    Outcome help = RunProgram(p.path, {"--help"}, BaseEnvironment());
    EXPECT_EQ(help.exitCode, 0) << help.err;
    EXPECT_EQ(help.out.rfind(std::string("usage: ") + p.name, 0), 0u) << help.out;
    Outcome version = RunProgram(p.path, {"--version"}, BaseEnvironment());
    EXPECT_EQ(version.exitCode, 0) << version.err;
    EXPECT_EQ(version.out, std::string(p.name) + " 1.0\n");
}

// No display at all, and a display that names no reachable server: both end with the message.
class WindowedProgram : public ::testing::TestWithParam<Program> {};

TEST_P(WindowedProgram, WithoutDisplayExplainsAndExits) {
    const Program& p = GetParam();
    std::string game = std::string(PALIMAR_TEST_PROGRAM_DIR) + "/idle_loop.gba";
    std::map<std::string, std::string> unreachable = BaseEnvironment();
    unreachable["DISPLAY"] = ":31999";
    for (const auto& environment : {BaseEnvironment(), unreachable}) {
        Outcome run = RunProgram(p.path, {game}, environment);
        EXPECT_EQ(run.exitCode, 1) << run.err;
        EXPECT_NE(run.err.find(std::string(p.name) + ": no display found"), std::string::npos) << run.err;
        EXPECT_NE(run.err.find("palimar-headless"), std::string::npos) << run.err;
    }
}

// Test names may not hold '-'.
std::string TestName(const ::testing::TestParamInfo<Program>& info) {
    std::string name = info.param.name;
    return name == "palimar-headless" ? "Headless" : name;
}

INSTANTIATE_TEST_SUITE_P(All, ProgramOptions, ::testing::ValuesIn(kPrograms), TestName);
INSTANTIATE_TEST_SUITE_P(All, WindowedProgram, ::testing::ValuesIn(kPrograms, kPrograms + 2), TestName);

// A terminal's Ctrl+C, a `kill` or a logout while the emulator waits on its start-up failure box:
// the box goes as if dismissed, and the program ends as it does after that box.
TEST(Signals, TerminationEndsTheEmulatorWhileABoxWaits) {
    std::map<std::string, std::string> environment = BaseEnvironment();
    environment["QT_QPA_PLATFORM"] = "offscreen";
    Outcome run = RunProgram(PALIMAR_EMULATOR, {"/nonexistent/game.gba"}, environment, 1500);
    EXPECT_EQ(run.exitCode, 255) << run.err;
    EXPECT_LT(run.secondsAfterSignal, 2.0);
}

TEST(HeadlessKeys, NamesInAnyCaseAndTheErrorListsTheValidOnes) {
    std::string game = std::string(PALIMAR_TEST_PROGRAM_DIR) + "/idle_loop.gba";
    Outcome mixed =
        RunProgram(PALIMAR_HEADLESS, {"--frames", "3", "--keys", "1:a:down,2:Start:Up,2:f12:down", game},
                   BaseEnvironment());
    EXPECT_EQ(mixed.exitCode, 0) << mixed.err;
    Outcome unknown = RunProgram(PALIMAR_HEADLESS, {"--keys", "1:X:down", game}, BaseEnvironment());
    EXPECT_EQ(unknown.exitCode, 2);
    EXPECT_NE(unknown.err.find(
                  "unknown key 'X' in --keys; valid keys: A B SELECT START RIGHT LEFT UP DOWN R L F12"),
              std::string::npos)
        << unknown.err;
}

} // namespace
