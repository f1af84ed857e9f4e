// WinMain: command line, window, configuration, start-up, main loop. A start-up failure
// is logged, shown to the user with the file it concerns, and ends the run with 255.
#include "shell/win_main.h"

#include "core/host.h"
#include "core/log.h"
#include "core/machine_state.h"
#include "core/startup.h"
#include "host_common/command_line.h"
#include "host_common/startup_messages.h"
#include "shell/configuration.h"
#include "shell/emulator_window.h"
#include "shell/main_loop.h"
#include "shell/player_controls.h"
#include "shell/resources.h"

#include <QCoreApplication>
#include <QFile>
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
    window.ShowTitle();
    window.show();
    window.activateWindow();

    ReadConfiguration();
    Machine.BiosFilePath = LocateBios(
        Machine.BiosFilePath, QFile::encodeName(QCoreApplication::applicationDirPath()).toStdString());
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
        StartUpMessage message = DescribeStartUpFailure(code, Machine.RomPath, Machine.BiosFilePath);
        Host::MessageBox(message.text.c_str(), message.caption.c_str(), Host::kMbOk | Host::kMbIconError);
        ShutDown();
        return kExitStartUpFailed;
    }
    window.ShowTitle();
    window.Controls()->UpdateCommands();
    MainLoop();
    return 0;
}
