// Runs the demo in the emulator window with the file menu opened down to the save-state slots
// and saves a picture of the screen, for the documentation:
// player_menus_screenshot DEMO.gba OUTPUT.png (under xvfb-run).
#include "core/frame.h"
#include "core/machine_state.h"
#include "host_common/fixed_settings.h"
#include "host_common/game_session.h"
#include "shell/emulator_window.h"
#include "shell/player_controls.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>

namespace {

// Passed to StartGame. It sets the three machine flags before ApplyFixedSettings, so the demo
// starts without the BIOS and without the save-library scan.
void DirectStart() {
    Machine.UseExternalBIOS = 0;
    Machine.BootFromBIOS = 0;
    Machine.ScanSaveLib = 0;
    ApplyFixedSettings();
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    if (argc < 3) {
        qWarning("usage: player_menus_screenshot DEMO.gba OUTPUT.png");
        return 2;
    }
    QTemporaryDir folder; // the demo's save files stay out of the build
    const QString game = folder.filePath("demo.gba");
    QFile::copy(QString::fromLocal8Bit(argv[1]), game);
    const QString output = QString::fromLocal8Bit(argv[2]);

    EmulatorWindow window;
    SetCurrentWindow(&window);
    window.move(40, 40);
    window.show();
    // A non-zero result from StartGame means the demo did not start.
    if (StartGame(game.toStdString(), DirectStart) != 0) {
        qWarning("the demo does not start");
        return 1;
    }
    // Brings the menu commands into line with the running game before the menus are shown.
    window.Controls()->UpdateCommands();
    // Runs 200 frames, handling events after each one so the window paints them.
    for (int frame = 0; frame < 200; ++frame) {
        RunFrame(1);
        QCoreApplication::processEvents();
    }
    // A fixed title, so the picture does not depend on the measured rate.
    window.setWindowTitle("Palimar NYX 60FPS");
    QMenu* file = window.findChild<QMenu*>("fileMenu");
    QMenu* save = window.findChild<QMenu*>("saveStateMenu");
    int result = 1;
    // Each 300 ms step opens one menu level. After a further 500 ms, the grab takes a 480x340
    // region at (30,30) of the whole screen, around the window moved to (40,40). Whether the save
    // succeeds becomes the exit code.
    QTimer::singleShot(300, [&] {
        window.menuBar()->setActiveAction(file->menuAction());
        QTimer::singleShot(300, [&] {
            file->setActiveAction(save->menuAction());
            QTimer::singleShot(500, [&] {
                QScreen* screen = QGuiApplication::primaryScreen();
                const QPixmap shot = screen->grabWindow(0, 30, 30, 480, 340);
                result = shot.save(output) ? 0 : 1;
                QApplication::exit(result);
            });
        });
    });
    application.exec();
    StopGame();
    SetCurrentWindow(nullptr);
    return result;
}
