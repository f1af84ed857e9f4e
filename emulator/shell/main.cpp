// Palimar_Win32: the emulator program.
#include "i18n/language.h"
#include "shell/main_loop.h"
#include "shell/win_main.h"

#include <QApplication>
#include <csignal>

namespace {

// A terminated session ends like a closed window, so the save files are written.
void StopOnSignal(int) {
    RequestStop();
}

} // namespace

int main(int argc, char** argv) {
    std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
    QApplication application(argc, argv);
    language::Install(language::StoredLanguage());
    std::signal(SIGTERM, StopOnSignal);
    std::signal(SIGINT, StopOnSignal);
    return WinMain(arguments);
}
