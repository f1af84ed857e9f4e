// The emulator's configuration reader on an arbitrary settings file (INI format under a private
// XDG_CONFIG_HOME), then start-up and a few frames with whatever it read.
#include "core/machine_state.h"
#include "fuzz_machine.h"
#include "shell/configuration.h"

#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>

namespace {

std::string SettingsFile() {
    static const std::string path = [] {
        std::string home = fuzz::WorkDir() + "/config";
        std::filesystem::create_directories(home + "/Corvalen Studio");
        ::setenv("XDG_CONFIG_HOME", home.c_str(), 1);
        return home + "/Corvalen Studio/Palimar.conf";
    }();
    return path;
}

// The settings cache notices a rewritten file by its time stamp: every input gets its own.
void StampUniquely(const std::string& path) {
    static long long counter = 0;
    ++counter;
    timespec times[2] = {{static_cast<time_t>(1000000 + counter), 0},
                         {static_cast<time_t>(1000000 + counter), 0}};
    ::utimensat(AT_FDCWD, path.c_str(), times, 0);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = SettingsFile();
    fuzz::WriteFile(path, data, size);
    StampUniquely(path);
    ResetMachineState();
    ReadConfiguration();
    fuzz::RunLoadedConfig(fuzz::IdleImage(), 2, size % 2 == 1);
    return 0;
}
