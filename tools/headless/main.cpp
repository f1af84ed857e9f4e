// palimar-headless: runs the core without window, sound device or keyboard and prints
// key=value lines. Start-up and shutdown are the emulator's own, save files included.
#include "headless_cheats.h"
#include "headless_host.h"
#include "host_common/output_files.h"
#include "options.h"

#include "backup/atomic_file.h"
#include "backup/save_status.h"
#include "bus/bus.h"
#include "core/file_access.h"
#include "core/frame.h"
#include "core/log.h"
#include "core/machine_state.h"
#include "core/startup.h"
#include "host_common/archive_image.h"
#include "host_common/fixed_settings.h"
#include "host_common/program_info.h"
#include "host_common/save_state.h"

#include <chrono>
#include <cinttypes>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#if defined(_WIN32)
#include <fcntl.h>
#include <io.h>
#endif

namespace {

// Copies the options into Machine before StartUp reads them. The data folder changes only when
// --data-dir was given.
void Configure(const HeadlessOptions& options) {
    Machine.UseExternalBIOS = options.bios ? 1 : 0;
    Machine.BiosFilePath = options.bios.value_or("");
    Machine.BootFromBIOS = options.bootBios ? 1 : 0;
    Machine.ConfiguredSaveMethod = options.saveMethod;
    Machine.ScanSaveLib = options.scanSaves ? 1 : 0;
    Machine.DisableIdleSkip = !options.idleSkip;
    ApplyFixedSettings();
    Machine.RomPath = options.image;
    UseArchiveImages();
    if (options.dataDir) {
        SetDataFolder(*options.dataDir);
    }
}

// Prints r0 to r15, then CPSR, each as eight hex digits.
void PrintRegisters() {
    for (int i = 0; i < 16; ++i) {
        std::printf("r%d=%08X\n", i, Machine.Cpu.Regs[i]);
    }
    std::printf("cpsr=%08X\n", Machine.Cpu.Cpsr);
}

// A refused state leaves the machine at power-on, so the run goes on from there.
void LoadState(const std::string& path) {
    StateResult result = LoadStateFile(path);
    if (result == StateResult::kLoaded) {
        std::printf("state=loaded\n");
    } else {
        std::printf("state=refused\n");
        std::fprintf(stderr, "palimar-headless: %s: %s\n", path.c_str(), StateResultName(result));
    }
}

// Runs after each frame and takes the saves whose frame equals FrameCounter, so several saves
// named for one frame are all written. A failure shows only on standard error.
void SaveStatesDue(const HeadlessOptions& options) {
    for (const StateSave& save : options.stateSaves) {
        if (save.frame != Machine.FrameCounter) {
            continue;
        }
        StateResult result = SaveStateFile(save.path);
        if (result == StateResult::kSaved) {
            std::printf("state=saved\n");
        } else {
            std::fprintf(stderr, "palimar-headless: %s: %s\n", save.path.c_str(), StateResultName(result));
        }
    }
}

// What became of the save files, in the runner's own words: where they went when the game's
// folder refused them, and why when nothing took them.
void PrintSaveNotices() {
    // Only the last fallback path and the last failure reason are kept. kWrittenAgain clears an
    // earlier failure, so a later successful write cancels save=unwritable. Locked and conflict
    // lines are printed as they come, ahead of these two.
    std::string fallback;
    std::string unwritable;
    for (const SaveNotice& notice : TakeSaveNotices()) {
        switch (notice.kind) {
        case SaveNoticeKind::kReadOnly:
            std::printf("save=locked\n");
            break;
        case SaveNoticeKind::kMoved:
            fallback = notice.path;
            break;
        case SaveNoticeKind::kNotWritten:
            unwritable = WriteFailureWords(notice.error);
            break;
        case SaveNoticeKind::kWrittenAgain:
            unwritable.clear();
            break;
        case SaveNoticeKind::kConflict:
            std::printf("save=conflict %s\n", notice.path.c_str());
            break;
        }
    }
    if (!fallback.empty()) {
        std::printf("save=fallback %s\n", fallback.c_str());
    }
    if (!unwritable.empty()) {
        std::printf("save=unwritable %s\n", unwritable.c_str());
    }
}

// Handles --help and --version first, then parses the options, starts the machine, loads a state
// and cheats, runs the frames, prints the results and shuts down.
int Run(int argc, char** argv) {
    // Skips the program name. With argc 0, the list is empty.
    std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
    if (std::optional<int> answered =
            AnswerInformationRequest(arguments, "palimar-headless", kHeadlessUsage)) {
        return *answered;
    }
    std::string error;
    std::optional<HeadlessOptions> parsed = ParseOptions(argc, argv, error);
    if (!parsed) {
        // The usage text follows the error, and the exit code is 2.
        std::fprintf(stderr, "palimar-headless: %s\n%s", error.c_str(), kHeadlessUsage);
        return 2;
    }
    const HeadlessOptions& options = *parsed;
    // Sets up Machine, then lets the host keep a pointer to options. That pointer refers into
    // parsed, which lives until Run returns.
    Configure(options);
    headless::Configure(options);

    // On a nonzero start-up code, the code is logged, the machine is shut down, error=CODE is
    // printed, and the exit code is 255.
    u32 code = StartUp();
    if (code != 0) {
        LogText("\n Error initializing Palimar NYX:");
        LogHex32(code);
        ShutDown();
        std::printf("error=%u\n", code);
        return 255;
    }

    // Notices raised during start-up are printed here, and those raised while shutting down are
    // printed after ShutDown.
    PrintSaveNotices();
    // The state and the cheats are set before the first frame runs.
    if (options.loadState) {
        LoadState(*options.loadState);
    }
    if (!options.cheats.empty()) {
        InstallCheats(options.cheats);
    }
    auto start = std::chrono::steady_clock::now();
    for (u32 frame = 0; frame < options.frames; ++frame) {
        RunFrame(1);
        SaveStatesDue(options);
    }
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    std::printf("frames=%u\n", options.frames);
    std::printf("frame_hash=%016" PRIx64 "\n", FrameHash(Machine.FrameBuffer));
    if (options.bench) {
        // For example, 600 frames in 2.5 seconds gives fps=240.0 and speed=4.00, where 1.00 is 60
        // frames a second.
        double fps = seconds > 0 ? options.frames / seconds : 0;
        std::printf("fps=%.1f\n", fps);
        std::printf("speed=%.2f\n", fps / 60.0);
    }
    if (options.regs) {
        PrintRegisters();
    }
    // Reads COUNT consecutive words, 4 bytes apart. 0x02000000:3 prints 0x02000000, 0x02000004 and
    // 0x02000008.
    for (const Peek& peek : options.peeks) {
        for (u32 i = 0; i < peek.count; ++i) {
            u32 address = peek.address + 4 * i;
            std::printf("mem[0x%08X]=%08X\n", address, BusRead32(address));
        }
    }
    // A screenshot or WAV that cannot be written is reported, but the exit code stays 0.
    if (options.screenshot && !WritePng(*options.screenshot, Machine.FrameBuffer)) {
        std::fprintf(stderr, "palimar-headless: cannot write %s\n", options.screenshot->c_str());
    }
    if (options.wav && !WriteWav(*options.wav, headless::RecordedSound())) {
        std::fprintf(stderr, "palimar-headless: cannot write %s\n", options.wav->c_str());
    }
    ShutDown();
    PrintSaveNotices();
    return 0;
}

} // namespace

#if defined(_WIN32)
// Windows hands the arguments over in UTF-16 (the narrow ones lose what the code page cannot
// spell); the runner works in UTF-8.
int wmain(int argc, wchar_t** wideArgv) {
    // The key=value lines end in a plain line feed on every system, as the tools reading them expect.
    _setmode(_fileno(stdout), _O_BINARY);
    // Converts each UTF-16 argument to UTF-8. argv then points into arguments, which must outlive
    // Run, and ends with a null entry as a C argv does.
    std::vector<std::string> arguments;
    for (int i = 0; i < argc; ++i) {
        arguments.push_back(Utf8FromPath(std::filesystem::path(wideArgv[i])));
    }
    std::vector<char*> argv;
    for (std::string& argument : arguments) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);
    return Run(argc, argv.data());
}
#else
// Elsewhere the arguments are passed on as given.
int main(int argc, char** argv) {
    return Run(argc, argv);
}
#endif
