// WinMain: command line, window, then the shared order of events from the configuration on.
#include "shell/win_main.h"

#include "core/machine_state.h"
#include "host_common/command_line.h"
#include "host_common/data_folder.h"
#include "shell/configuration.h"
#include "shell/emulator_window.h"
#include "shell/player_controls.h"

#include <QCoreApplication>
#include <QFile>

namespace {

// Clears the window pointer however WinMain ends.
struct CurrentWindowScope {
    // The scope is declared after the window in WinMain, so it is destroyed first and clears the
    // current-window pointer while the window still exists.
    explicit CurrentWindowScope(EmulatorWindow* window) { SetCurrentWindow(window); }
    ~CurrentWindowScope() { SetCurrentWindow(nullptr); }
};

class QtStart : public StartWindow {
public:
    explicit QtStart(EmulatorWindow& window) : window(window) {}
    std::string AskForGame() override { return window.Controls()->AskForGame(); }
    void GameStarted() override {
        window.ShowTitle();
        window.Controls()->UpdateCommands();
    }

private:
    EmulatorWindow& window;
};

} // namespace

// The order matters because FindBios starts from the BiosFilePath that ReadConfiguration has just
// set. The program folder is passed in the local file-name encoding.
void ReadConfigurationAndBios() {
    ReadConfiguration();
    Machine.BiosFilePath = FindBios(Machine.BiosFilePath,
                                    QFile::encodeName(QCoreApplication::applicationDirPath()).toStdString());
}

int WinMain(const std::vector<std::string>& arguments) {
    // RomPath is set before the window is built, so it is already available when RunEmulator
    // starts.
    Machine.RomPath = RomPathFromCommandLine(JoinArguments(arguments));
    LoadWindowStrings();

    EmulatorWindow window;
    CurrentWindowScope scope(&window);
    window.ShowTitle();
    window.show();
    window.activateWindow();

    QtStart start(window);
    // RunEmulator is told whether any argument was given and is handed the configuration reader
    // and the QtStart hooks.
    return RunEmulator(!arguments.empty(), ReadConfigurationAndBios, start);
}
