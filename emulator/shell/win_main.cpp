// WinMain: command line, window, configuration, start-up, main loop. A start-up failure
// is logged and ends the run with 255; only a missing BIOS is also shown to the user.
#include "shell/win_main.h"

#include "core/host.h"
#include "core/log.h"
#include "core/machine_state.h"
#include "core/startup.h"
#include "host_common/archive_image.h"
#include "host_common/command_line.h"
#include "host_common/data_folder.h"
#include "shell/configuration.h"
#include "shell/emulator_window.h"
#include "shell/main_loop.h"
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
    window.setWindowTitle(QString::fromUtf8(Machine.WindowTitle));
    window.show();
    window.activateWindow();

    ReadConfiguration();
    if (Machine.UseExternalBIOS != 0) {
        std::string programFolder = QFile::encodeName(QCoreApplication::applicationDirPath()).toStdString();
        Machine.BiosFilePath = InstalledBiosFallback(Machine.BiosFilePath, programFolder);
    }
    UseArchiveImages();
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
    MainLoop();
    return 0;
}
