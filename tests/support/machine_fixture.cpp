// Machine helpers for the tests.
#include "support/machine_fixture.h"

#include "core/file_access.h"
#include "core/frame.h"
#include "core/log.h"
#include "core/machine_state.h"
#include "core/startup.h"
#include "host_common/fixed_settings.h"
#include "support/child_process.h"
#include "support/test_host.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#if defined(_WIN32)
#include <process.h>
#else
#include <unistd.h>
#endif

namespace fs = std::filesystem;

namespace {
// Set by StartMachine just before StartUp and cleared by StopMachine, so StopMachine shuts down
// and frees the image once per start and does nothing otherwise.
bool machineStarted = false;

int ProcessId() {
#if defined(_WIN32)
    return _getpid();
#else
    return ::getpid();
#endif
}
} // namespace

std::string TestProgram(const std::string& name) {
    return std::string(PALIMAR_TEST_PROGRAM_DIR) + "/" + name + ".gba";
}
std::string TestBios(const std::string& name) {
    return std::string(PALIMAR_TEST_PROGRAM_DIR) + "/" + name + ".bios";
}

std::string MakeTempDir() {
    // The process id and this counter keep folders apart across runs and across several calls
    // within one test. Slashes in parameterised test names become underscores, so the name stays a
    // single path component.
    static int counter = 0;
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = info ? std::string(info->test_suite_name()) + "_" + info->name() : "palimar";
    for (char& c : name) {
        if (c == '/') {
            c = '_';
        }
    }
    fs::path dir = fs::temp_directory_path() / ("palimar-test-" + std::to_string(ProcessId()) + "-" +
                                                std::to_string(counter++) + "-" + name);
    // A folder left by an earlier run (process ids repeat under Wine) may hold read-only files,
    // which Windows will not remove until they are writable again.
    std::error_code error;
    fs::remove_all(dir, error);
    // Only when the first removal fails is owner write permission added to every entry before a
    // second removal, and that second removal throws on failure.
    if (error) {
        for (const auto& entry : fs::recursive_directory_iterator(dir, error)) {
            fs::permissions(entry.path(), fs::perms::owner_write, fs::perm_options::add, error);
        }
        fs::remove_all(dir);
    }
    fs::create_directories(dir);
    return Utf8FromPath(dir);
}

std::string LogFileBytes(const std::string& text) {
#if defined(_WIN32)
    std::string bytes;
    for (char c : text) {
        // For example, "a\nb" becomes "a\r\nb".
        bytes += c == '\n' ? "\r\n" : std::string(1, c);
    }
    return bytes;
#else
    return text;
#endif
}

std::string WriteBytes(const std::string& path, const std::vector<u8>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return path;
}

std::string ReadWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void StopMachine() {
    if (!machineStarted) {
        return;
    }
    ShutDown();
    FreeRomImage();
    machineStarted = false;
}

u32 StartMachine(const std::string& imagePath, const MachineConfig& config) {
    // Stopping first shuts down a machine left running by an earlier test before its state is
    // reset.
    StopMachine();
    ResetMachineState();
    // The host is reset and then given this config's answers and device failures, so nothing from
    // an earlier test reaches StartUp's message boxes or device opens.
    TestHost::Reset();
    TestHost::answers.assign(config.answers.begin(), config.answers.end());
    TestHost::failDisplay = config.failDisplay;
    TestHost::failAudioStep = config.failAudioStep;
    TestHost::failKeyboard = config.failKeyboard;
    SetDataFolder(config.dataFolder.empty() ? MakeTempDir() : config.dataFolder);
    Machine.UseExternalBIOS = config.useBios ? 1 : 0;
    Machine.BiosFilePath = config.biosPath;
    Machine.BootFromBIOS = config.bootBios ? 1 : 0;
    Machine.ConfiguredSaveMethod = config.saveMethod;
    Machine.ScanSaveLib = config.scanSaves ? 1 : 0;
    ApplyFixedSettings();
    Machine.RomPath = imagePath;
    // The flag is set before StartUp, so StopMachine still shuts down even when StartUp reports a
    // failure.
    machineStarted = true;
    return StartUp();
}

void RunFrames(u32 count) {
    for (u32 i = 0; i < count; ++i) {
        RunFrame(1);
    }
}

HeadlessResult RunHeadless(const std::vector<std::string>& args, bool captureErrors) {
    HeadlessResult result;
    // The error file sits in a new temporary folder, so each capture starts from an empty file.
    const std::string errorFile = captureErrors ? MakeTempDir() + "/stderr.txt" : std::string();
    ProcessResult run = RunProgram(PALIMAR_HEADLESS, args, errorFile);
    if (captureErrors) {
        result.errors = ReadWholeFile(errorFile);
    }
    result.exitCode = run.exitCode;
    result.output = std::move(run.output);
    // Each output line of the form key=value is split at its first '=', so "a=b=c" stores "b=c"
    // under "a". A repeated key keeps its last value, and lines without '=' appear only in output.
    std::istringstream lines(result.output);
    std::string line;
    while (std::getline(lines, line)) {
        size_t eq = line.find('=');
        if (eq != std::string::npos) {
            result.values[line.substr(0, eq)] = line.substr(eq + 1);
        }
    }
    return result;
}
