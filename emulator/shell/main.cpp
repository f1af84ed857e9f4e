// Palimar_Win32: the emulator program.
#include "host_common/main_loop.h"
#include "host_common/program_info.h"
#include "host_common/window_texts.h"
#include "i18n/language.h"
#include "shell/display_guard.h"
#include "shell/win_main.h"

#include <QDialog>
#include <QTimer>

#include <csignal>

namespace {

// A terminated session ends like a closed window, so the save files are written.
void StopOnSignal(int) {
    RequestStop();
}

// The handler can only set a flag; a box or dialog waiting for an answer has its own event loop,
// so the flag is looked at from a timer there too, and every open dialog is dismissed as Esc
// would dismiss it. The program then ends as it does after that answer.
void DismissDialogsOnStop(QApplication& application) {
    auto* timer = new QTimer(&application);
    QObject::connect(timer, &QTimer::timeout, [] {
        if (!StopRequested()) {
            return;
        }
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (auto* dialog = qobject_cast<QDialog*>(widget); dialog && dialog->isVisible()) {
                dialog->reject();
            }
        }
    });
    timer->start(100);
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
    DismissDialogsOnStop(*application);
    return WinMain(arguments);
}
