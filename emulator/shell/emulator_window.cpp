// The emulator window. Accelerators are shortcuts of the window rather than of the menu
// items, so the menu texts stay exactly as they are.
#include "shell/emulator_window.h"

#include "core/machine_state.h"
#include "i18n/language.h"
#include "shell/about_dialog.h"
#include "shell/app_icon.h"
#include "shell/frame_view.h"
#include "shell/key_settings_dialog.h"
#include "shell/resources.h"
#include "shell/window_keyboard.h"

#include <QCloseEvent>
#include <QMenuBar>
#include <QShortcut>

namespace {

EmulatorWindow* current = nullptr;

QAction* AddCommand(QMenu* menu, const char* text, int id, const char* name) {
    QAction* action = menu->addAction(QString::fromUtf8(text));
    action->setData(id);
    action->setObjectName(name);
    return action;
}

} // namespace

EmulatorWindow::EmulatorWindow() {
    setObjectName(kWindowClassName);
    setWindowIcon(AppIcon());

    QMenu* file = menuBar()->addMenu(QString::fromUtf8(kFileMenuText));
    file->setObjectName("fileMenu");
    openRom = AddCommand(file, kOpenRomText, kIdmOpenRom, "openRomAction");
    openRom->setEnabled(false);
    exit = AddCommand(file, kExitText, kIdmExit, "exitAction");
    QMenu* help = menuBar()->addMenu(QString::fromUtf8(kHelpMenuText));
    help->setObjectName("helpMenu");
    about = AddCommand(help, kAboutText, kIdmAbout, "aboutAction");
    AddOptionsMenu(help->menuAction());

    connect(exit, &QAction::triggered, this, &QWidget::close);
    connect(about, &QAction::triggered, this, &EmulatorWindow::ShowAbout);
    // Character keys: '?' is Shift+/ on most layouts, so both sequences are listed.
    for (QKeyCombination keys :
         {Qt::ALT | Qt::Key_Question, Qt::ALT | Qt::SHIFT | Qt::Key_Question, Qt::ALT | Qt::Key_Slash}) {
        auto* shortcut = new QShortcut(QKeySequence(keys), this);
        connect(shortcut, &QShortcut::activated, this, &EmulatorWindow::ShowAbout);
    }

    view = new FrameView(this);
    setCentralWidget(view);
    setFocusPolicy(Qt::StrongFocus);
    language::Retranslate(this);
}

void EmulatorWindow::AddOptionsMenu(QAction* before) {
    auto* options = new QMenu(QString::fromUtf8(kOptionsMenuText), this);
    options->setObjectName("optionsMenu");
    QAction* keySettings = options->addAction(QString::fromUtf8(kKeySettingsText));
    keySettings->setObjectName("keySettingsAction");
    connect(keySettings, &QAction::triggered, this, &EmulatorWindow::ShowKeySettings);
    language::AddLanguageMenu(options);
    menuBar()->insertMenu(before, options);
}

QAction* EmulatorWindow::Command(int id) const {
    for (QAction* action : {openRom, about, exit}) {
        if (action->data().toInt() == id) {
            return action;
        }
    }
    return nullptr;
}

void EmulatorWindow::ShowAbout() {
    AboutDialog dialog(this);
    dialog.exec();
}

void EmulatorWindow::ShowTitle() {
    QString title = QString::fromUtf8(Machine.WindowTitle);
    if (Machine.AudioSilent) {
        title += QString::fromUtf8(kNoSoundNote);
    }
    setWindowTitle(title);
}

void EmulatorWindow::ShowKeySettings() {
    KeySettingsDialog dialog(this);
    dialog.exec();
}

void EmulatorWindow::closeEvent(QCloseEvent* event) {
    destroyed = true;
    event->accept();
}

void EmulatorWindow::keyPressEvent(QKeyEvent* event) {
    HandleWindowKey(*event);
}

void EmulatorWindow::keyReleaseEvent(QKeyEvent* event) {
    HandleWindowKey(*event);
}

void EmulatorWindow::changeEvent(QEvent* event) {
    if (event->type() == QEvent::ActivationChange && !isActiveWindow()) {
        HandleWindowDeactivated();
    }
    QMainWindow::changeEvent(event);
}

EmulatorWindow* CurrentWindow() {
    return current;
}

void SetCurrentWindow(EmulatorWindow* window) {
    current = window;
}
