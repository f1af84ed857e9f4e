// Machine runs for the fuzz targets. The watchdog turns a frame that never ends into a finding:
// a frame is 280896 cycles of emulated work plus at most about a million instructions that cost
// nothing (condition NV, SWI), well under a second of processor time even under this
// instrumentation. A frame still running after kFrameLimitSeconds is stuck.
#include "fuzz_machine.h"

#include "core/frame.h"
#include "core/host.h"
#include "core/log.h"
#include "core/machine_state.h"
#include "core/startup.h"
#include "host_common/fixed_settings.h"
#include "support/test_host.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <pthread.h>
#include <thread>

namespace fuzz {
namespace {

// Processor time of the emulating thread, not wall time: a loaded machine slows a frame down
// but does not make it use more of its own processor time.
constexpr i64 kFrameLimitSeconds = 60;

clockid_t emulationClock;
std::atomic<i64> frameStart{-1}; // emulation-thread processor time at the frame's start, -1 between frames
std::atomic<u32> frameNumber{0};

i64 CpuNanoseconds() {
    timespec now{};
    ::clock_gettime(emulationClock, &now);
    return static_cast<i64>(now.tv_sec) * 1000000000 + now.tv_nsec;
}

void Watch() {
    for (;;) {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        i64 start = frameStart.load();
        if (start >= 0 && CpuNanoseconds() - start > kFrameLimitSeconds * 1000000000) {
            std::fprintf(stderr, "==watchdog== frame %u did not finish within %lld s of emulation: hang\n",
                         frameNumber.load(), static_cast<long long>(kFrameLimitSeconds));
            std::abort();
        }
    }
}

void StartWatchdog() {
    static bool started = false;
    if (!started) {
        started = true;
        ::pthread_getcpuclockid(::pthread_self(), &emulationClock);
        std::thread(Watch).detach();
    }
}

} // namespace

const std::string& WorkDir() {
    static const std::string dir = [] {
        std::string path = (std::filesystem::temp_directory_path() / "palimar-fuzz-XXXXXX").string();
        if (!::mkdtemp(path.data())) {
            std::perror("mkdtemp");
            std::abort();
        }
        return path;
    }();
    return dir;
}

void WriteFile(const std::string& path, const u8* data, size_t size) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        std::perror(path.c_str());
        std::abort();
    }
    if (size) {
        std::fwrite(data, 1, size, file);
    }
    std::fclose(file);
}

const std::string& IdleImage() {
    static const std::string path = [] {
        u8 image[192] = {0xFE, 0xFF, 0xFF, 0xEA}; // b .
        std::string p = WorkDir() + "/idle.gba";
        WriteFile(p, image, sizeof(image));
        return p;
    }();
    return path;
}

std::string Bytes::Take(size_t n) {
    n = n < size_ ? n : size_;
    std::string s(reinterpret_cast<const char*>(data_), n);
    data_ += n;
    size_ -= n;
    return s;
}

u32 RunLoadedConfig(const std::string& image, u32 frames, bool answerYes, const Hook& afterStart) {
    StartWatchdog();
    TestHost::Reset();
    for (int i = 0; i < 4; ++i) {
        TestHost::answers.push_back(answerYes ? Host::kIdYes : Host::kIdNo);
    }
    std::string log = WorkDir() + "/log";
    std::filesystem::create_directories(log);
    std::filesystem::remove(log + "/PALIMARLOG.TXT");
    SetDataFolder(log);
    ApplyFixedSettings();
    Machine.RomPath = image;

    u32 code = StartUp();
    if (code == 0) {
        if (afterStart) {
            afterStart();
        }
        for (u32 i = 0; i < frames; ++i) {
            frameNumber = i;
            frameStart = CpuNanoseconds();
            RunFrame(1);
            frameStart = -1;
        }
    }
    ShutDown();
    FreeRomImage();
    return code;
}

u32 RunMachine(const std::string& image, const std::string& biosPath, const RunConfig& config, u32 frames,
               const Hook& afterStart) {
    ResetMachineState();
    Machine.UseExternalBIOS = config.useBios;
    Machine.BiosFilePath = biosPath;
    Machine.BootFromBIOS = config.bootBios;
    Machine.ConfiguredSaveMethod = config.saveMethod;
    Machine.ScanSaveLib = config.scanSaves;
    return RunLoadedConfig(image, frames, config.answerYes, afterStart);
}

} // namespace fuzz
