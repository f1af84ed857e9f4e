// Palimar_Win32: the emulator program.
#include "host_common/main_loop.h"
#include "host_common/program_info.h"
#include "host_common/window_texts.h"
#include "i18n/language.h"
#include "shell/display_guard.h"
#include "shell/win_main.h"

#include <csignal>

namespace {

// A terminated session ends like a closed window, so the save files are written.
void StopOnSignal(int) {
    RequestStop();
}

} // namespace

int main(int argc, char** argv) {
    std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
    // Only a lone option asks for information: anything else is the path of a game.
    if (arguments.size() == 1) {
        if (std::optional<int> answered = AnswerInformationRequest(arguments, kAppTitle, kEmulatorUsage)) {
            return *answered;
        }
    }
    std::unique_ptr<QApplication> application = display_guard::StartApplication(argc, argv, kAppTitle);
    if (!application) {
        return kExitNoDisplay;
    }
    language::Install(language::StoredLanguage());
    std::signal(SIGTERM, StopOnSignal);
    std::signal(SIGINT, StopOnSignal);
    return WinMain(arguments);
}
