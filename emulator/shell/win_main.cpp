// WinMain: command line, window, configuration, start-up, main loop. A start-up failure
// is logged and ends the run with 255; only a missing BIOS is also shown to the user.
#include "shell/win_main.h"

#include "core/host.h"
#include "core/log.h"
#include "core/machine_state.h"
#include "core/startup.h"
#include "host_common/command_line.h"
#include "shell/configuration.h"
#include "shell/emulator_window.h"
#include "shell/main_loop.h"
#include "shell/player_controls.h"
#include "shell/resources.h"

#include <cstdio>

namespace {

void LoadStrings() {
    std::snprintf(Machine.WindowTitle, sizeof(Machine.WindowTitle), "%s", kAppTitle);
    std::snprintf(Machine.WindowClassName, sizeof(Machine.WindowClassName), "%s", kWindowClassName);
}

// Clears the window pointer however WinMain ends.
struct CurrentWindowScope {
    explicit CurrentWindowScope(EmulatorWindow* window) { SetCurrentWindow(window); }
    ~CurrentWindowScope() { SetCurrentWindow(nullptr); }
};

} // namespace

int WinMain(const std::vector<std::string>& arguments) {
    Machine.RomPath = RomPathFromCommandLine(JoinArguments(arguments));
    LoadStrings();

    EmulatorWindow window;
    CurrentWindowScope scope(&window);
    window.setWindowTitle(QString::fromUtf8(Machine.WindowTitle));
    window.show();
    window.activateWindow();

    ReadConfiguration();
    if (arguments.empty()) {
        // Started without a game: the player picks one; without a choice the window waits.
        Machine.RomPath = window.Controls()->AskForGame();
        if (Machine.RomPath.empty()) {
            MainLoop();
            return 0;
        }
    }
    u32 code = StartUp();
    if (code != 0) {
        LogText("\n Error initializing Palimar NYX:");
        LogHex32(code);
        if (code == kErrorBios) {
            Host::MessageBox(kBiosMissingText, kBiosMissingCaption, Host::kMbOk | Host::kMbIconError);
        }
        ShutDown();
        return kExitStartUpFailed;
    }
    window.Controls()->UpdateCommands();
    MainLoop();
    return 0;
}
