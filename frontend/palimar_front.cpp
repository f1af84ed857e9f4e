// PalimarFront: the launcher. Creates the form and runs until it is closed.
#include "main_form.h"

#include "i18n/language.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    language::Install(language::StoredLanguage());
    front::TForm1 form;
    form.show();
    return application.exec();
}
