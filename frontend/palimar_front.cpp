// PalimarFront: the launcher. Creates the form and runs until it is closed.
#include "main_form.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    front::TForm1 form;
    form.show();
    return application.exec();
}
