// A restart goes through the same start-up and shutdown as a run of its own, so a game opened
// from the window behaves exactly as one given on the command line.
#include "host_common/game_session.h"

#include "backup/atomic_file.h"
#include "core/file_access.h"
#include "core/log.h"
#include "core/machine_state.h"
#include "core/startup.h"
#include "host_common/output_files.h"

#include <cstdio>
#include <filesystem>
#include <system_error>
#include <utility>

namespace fs = std::filesystem;

namespace {

// A state or screenshot that no place took: the log names the file and the reason.
PlacedWrite Logged(PlacedWrite write) {
    if (!write.result) {
        LogText(
            (" WARNING: Could not write " + write.path + ": " + WriteFailureWords(write.result.error) + "\n")
                .c_str());
    }
    return write;
}

} // namespace

bool GameRunning() {
    return Machine.RomImage != nullptr && Machine.FrameBuffer != nullptr;
}

void StopGame() {
    if (Machine.RomImage || Machine.FrameBuffer || Machine.SaveFileLoaded) {
        ShutDown();
        Machine.SaveFileLoaded = false;
    }
    FreeRomImage();
}

u32 StartGame(std::string path, void (*readConfiguration)()) {
    StopGame();
    // The window's strings and the main loop's flag outlive a game.
    char title[sizeof(Machine.WindowTitle)];
    char className[sizeof(Machine.WindowClassName)];
    std::snprintf(title, sizeof(title), "%s", Machine.WindowTitle);
    std::snprintf(className, sizeof(className), "%s", Machine.WindowClassName);
    bool running = Machine.Running;
    ResetMachineState();
    std::snprintf(Machine.WindowTitle, sizeof(title), "%s", title);
    std::snprintf(Machine.WindowClassName, sizeof(className), "%s", className);
    Machine.Running = running;
    readConfiguration();
    Machine.RomPath = std::move(path);
    u32 code = StartUp();
    if (code != 0) {
        LogText("\n Error initializing Palimar NYX:");
        LogHex32(code);
        StopGame();
    }
    return code;
}

StateResult SaveStateSlot(u32 slot, PlacedWrite& write) {
    if (!GameRunning()) {
        return StateResult::kCannotWrite;
    }
    std::vector<u8> bytes = EncodeState();
    if (bytes.empty()) {
        return StateResult::kNoMemory;
    }
    write = Logged(WriteGameFile(StateSlotPath(Machine.RomPath, slot), bytes.data(), bytes.size()));
    return write.result ? StateResult::kSaved : StateResult::kCannotWrite;
}

StateResult LoadStateSlot(u32 slot) {
    if (!GameRunning()) {
        return StateResult::kMissing;
    }
    return LoadStateFile(ReadablePath(StateSlotPath(Machine.RomPath, slot)));
}

std::string ScreenshotPath(const std::string& romPath, std::time_t when) {
    std::string stamp = FileNameStamp(when);
    fs::path rom = PathFromUtf8(romPath);
    rom.replace_extension(); // keeps the folder as written, separators included
    std::string base = Utf8FromPath(rom) + "-" + stamp;
    std::string path = base + ".png";
    std::error_code error;
    for (u32 n = 2; fs::exists(PathFromUtf8(PlacedPath(path)), error) && n < 1000; ++n) {
        path = base + "-" + std::to_string(n) + ".png";
    }
    return path;
}

PlacedWrite TakeScreenshot(std::time_t when) {
    if (!GameRunning()) {
        return {{std::make_error_code(std::errc::no_such_file_or_directory)}, {}, {}};
    }
    std::vector<u8> png = EncodePng(Machine.FrameBuffer);
    return Logged(WriteGameFile(ScreenshotPath(Machine.RomPath, when), png.data(), png.size()));
}
