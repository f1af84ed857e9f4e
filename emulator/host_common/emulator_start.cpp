/*
 * Runs the emulator once its window exists: configuration, archive support, the game from the
 * command line or a file dialog, start-up, then the main loop. The StartWindow supplies the dialog
 * and is told when the game runs, while Machine carries the paths and options from one step to the
 * next.
 */
#include "host_common/emulator_start.h"

#include "core/host.h"
#include "core/log.h"
#include "core/machine_state.h"
#include "core/startup.h"
#include "host_common/archive_image.h"
#include "host_common/main_loop.h"
#include "host_common/startup_messages.h"
#include "host_common/window_texts.h"

#include <cstdio>

void LoadWindowStrings() {
    std::snprintf(Machine.WindowTitle, sizeof(Machine.WindowTitle), "%s", kAppTitle);
    std::snprintf(Machine.WindowClassName, sizeof(Machine.WindowClassName), "%s", kWindowClassName);
}

int RunEmulator(bool gameNamed, void (*readConfiguration)(), StartWindow& window) {
    readConfiguration();
    UseArchiveImages();
    if (!gameNamed) {
        // Started without a game: the player picks one; without a choice the window waits.
        Machine.RomPath = window.AskForGame();
        // With the dialog cancelled the main loop still runs with no game started, and the exit
        // code is 0.
        if (Machine.RomPath.empty()) {
            MainLoop();
            return 0;
        }
    }
    u32 code = StartUp();
    if (code != 0) {
        LogText("\n Error initializing Palimar NYX:");
        LogHex32(code);
        StartUpMessage message = DescribeStartUpFailure(code, Machine.RomPath, Machine.BiosFilePath);
        Host::MessageBox(message.text.c_str(), message.caption.c_str(), Host::kMbOk | Host::kMbIconError);
        ShutDown();
        return kExitStartUpFailed;
    }
    window.GameStarted();
    MainLoop();
    return 0;
}
