// PalimarFront: the launcher. Creates the form and runs until it is closed; a game named on the
// command line is started at once, so the launcher can open .gba files for the desktop.
#include "main_form.h"

#include "common/front_texts.h"
#include "host_common/program_info.h"
#include "i18n/language.h"
#include "shell/display_guard.h"

#include <QTimer>

int main(int argc, char* argv[]) {
    std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
    const std::string usage = std::string(front::kUsage) + "Without a display, use palimar-headless.\n";
    if (std::optional<int> answered = AnswerInformationRequest(arguments, "PalimarFront", usage.c_str())) {
        return *answered;
    }
    std::unique_ptr<QApplication> application = display_guard::StartApplication(argc, argv, "PalimarFront");
    if (!application) {
        return kExitNoDisplay;
    }
    language::Install(language::StoredLanguage());
    front::TForm1 form;
    form.show();
    const QStringList games = QApplication::arguments().mid(1);
    if (!games.isEmpty()) {
        QTimer::singleShot(0, &form, [&form, games] { form.OpenImage(games.join(QLatin1Char(' '))); });
    }
    return application->exec();
}
