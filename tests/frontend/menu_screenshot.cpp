// Shows the form with its options menu opened down to the save methods and saves a picture of the
// screen, for the documentation: frontend_menu_screenshot OUTPUT.png (under xvfb-run).
#include "main_form.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QScreen>
#include <QTimer>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    if (argc < 2) {
        qWarning("usage: frontend_menu_screenshot OUTPUT.png");
        return 2;
    }
    const QString output = QString::fromLocal8Bit(argv[1]);
    // A launch function that returns 0 without starting anything, so no emulator is needed to show
    // the form.
    front::TForm1 form(QString(), [](const QString&, const QStringList&, const QString&) { return 0; });
    form.move(40, 40);
    form.show();
    QMenu* options = form.findChild<QMenu*>(QStringLiteral("O1"));
    QMenu* emulator = form.findChild<QMenu*>(QStringLiteral("E1"));
    int result = 1;
    // Each nested timer opens one more menu level after the previous one has had 300 ms to appear,
    // and the grab waits a further 500 ms.
    QTimer::singleShot(300, [&] {
        form.menuBar()->setActiveAction(options->menuAction());
        QTimer::singleShot(300, [&] {
            options->setActiveAction(emulator->menuAction());
            QTimer::singleShot(300, [&] {
                emulator->setActiveAction(form.N9->menuAction());
                QTimer::singleShot(500, [&] {
                    QScreen* screen = QGuiApplication::primaryScreen();
                    // Window id 0 grabs the whole screen; only its top-left 800 by 420 pixels are
                    // kept.
                    const QPixmap shot = screen->grabWindow(0, 0, 0, 800, 420);
                    // main returns this value after exec ends; it stays 1 if the chain of timers
                    // never reaches this point.
                    result = shot.save(output) ? 0 : 1;
                    QApplication::exit(result);
                });
            });
        });
    });
    application.exec();
    return result;
}
