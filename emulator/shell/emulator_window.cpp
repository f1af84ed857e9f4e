// The emulator window. Accelerators are shortcuts of the window rather than of the menu
// items, so the menu texts stay exactly as they are.
#include "shell/emulator_window.h"

#include "backup/save_status.h"
#include "core/machine_state.h"
#include "host_common/game_session.h"
#include "host_common/save_messages.h"
#include "host_common/window_texts.h"
#include "i18n/language.h"
#include "shell/about_dialog.h"
#include "shell/app_icon.h"
#include "shell/frame_view.h"
#include "shell/key_settings_dialog.h"
#include "shell/player_controls.h"
#include "shell/window_keyboard.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMenuBar>
#include <QMimeData>
#include <QShortcut>

namespace {

// Set only through SetCurrentWindow and returned by CurrentWindow.
EmulatorWindow* current = nullptr;

QAction* AddCommand(QMenu* menu, const char* text, int id, const char* name) {
    QAction* action = menu->addAction(QString::fromUtf8(text));
    // The resource number is kept in the action's data, which is how Command finds the action
    // again.
    action->setData(id);
    action->setObjectName(name);
    return action;
}

} // namespace

EmulatorWindow::EmulatorWindow() {
    setObjectName(kWindowClassName);
    setWindowIcon(AppIcon());

    view = new FrameView(this);
    // Built before the menus, because the next lines have it add its File items and its menus.
    controls = new PlayerControls(*this);
    QMenu* file = menuBar()->addMenu(QString::fromUtf8(kFileMenuText));
    file->setObjectName("fileMenu");
    openRom = AddCommand(file, kOpenRomText, kIdmOpenRom, "openRomAction");
    // Items from the controls go between Open ROM and Exit.
    controls->AddFileItems(file);
    exit = AddCommand(file, kExitText, kIdmExit, "exitAction");
    QMenu* help = menuBar()->addMenu(QString::fromUtf8(kHelpMenuText));
    help->setObjectName("helpMenu");
    about = AddCommand(help, kAboutText, kIdmAbout, "aboutAction");
    controls->AddMenus(menuBar(), help->menuAction());
    // Options is inserted immediately before Help.
    AddOptionsMenu(help->menuAction());

    connect(openRom, &QAction::triggered, this, [this] {
        std::string path = controls->AskForGame();
        // An empty path from AskForGame opens nothing.
        if (!path.empty()) {
            controls->OpenGame(path);
        }
    });

    // Exit goes through close, so closeEvent can still refuse it.
    connect(exit, &QAction::triggered, this, &QWidget::close);
    connect(about, &QAction::triggered, this, &EmulatorWindow::ShowAbout);
    // Character keys: '?' is Shift+/ on most layouts, so both sequences are listed.
    for (QKeyCombination keys :
         {Qt::ALT | Qt::Key_Question, Qt::ALT | Qt::SHIFT | Qt::Key_Question, Qt::ALT | Qt::Key_Slash}) {
        // Parented to the window, so each shortcut works while this window is active.
        auto* shortcut = new QShortcut(QKeySequence(keys), this);
        connect(shortcut, &QShortcut::activated, this, &EmulatorWindow::ShowAbout);
    }

    setCentralWidget(view);
    setFocusPolicy(Qt::StrongFocus);
    setAcceptDrops(true);
    language::Retranslate(this);
}

void EmulatorWindow::SizeForScale(unsigned multiple) {
    // A full-screen or maximized window keeps its size.
    if (isFullScreen() || isMaximized()) {
        return;
    }
    // Fixing the view at, say, multiple 3 (720 by 480) makes adjustSize wrap the window around
    // exactly that. The limits are then loosened so the user can resize, down to 120 by 80.
    view->setFixedSize(static_cast<int>(240 * multiple), static_cast<int>(160 * multiple));
    adjustSize();
    view->setMinimumSize(240 / 2, 160 / 2);
    view->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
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
        // Each action's data holds its id from AddCommand, and the first match is returned.
        if (action->data().toInt() == id) {
            return action;
        }
    }
    return nullptr;
}

void EmulatorWindow::ShowAbout() {
    AboutDialog dialog(this);
    // exec runs its own event loop and returns only when the box is closed.
    dialog.exec();
}

void EmulatorWindow::ShowTitle() {
    QString title = QString::fromUtf8(Machine.WindowTitle);
    if (Machine.AudioSilent) {
        title += QString::fromUtf8(kNoSoundNote);
    }
    // The read-only note shows only while a game runs.
    if (SaveIsReadOnly() && GameRunning()) {
        title += language::Tr(kReadOnlyNote);
    }
    setWindowTitle(title);
}

void EmulatorWindow::ProcessEvents() {
    QCoreApplication::processEvents();
}

void EmulatorWindow::ProcessEventsFor(u32 ms) {
    // Handles events for at most ms milliseconds, and for less if none are pending.
    QCoreApplication::processEvents(QEventLoop::AllEvents, static_cast<int>(ms));
}

bool EmulatorWindow::Paused() const {
    return controls->Paused();
}

bool EmulatorWindow::FastForwarding() const {
    return controls->FastForwarding();
}

u32 EmulatorWindow::FastForwardLimit() const {
    return controls->FastForwardLimit();
}

void EmulatorWindow::ShowKeySettings() {
    KeySettingsDialog dialog(this);
    dialog.exec();
}

void EmulatorWindow::closeEvent(QCloseEvent* event) {
    // When the controls refuse, the close is ignored, and the window stays open and is not marked
    // destroyed.
    if (!controls->Commands().MayClose()) {
        event->ignore();
        return;
    }
    // Read by Destroyed, which ends the main loop.
    destroyed = true;
    event->accept();
}

void EmulatorWindow::ReportSaveNotices() {
    controls->Commands().ReportSaveNotices();
}

void EmulatorWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Tab) {
        // Auto-repeat presses only set the same held state again.
        controls->SetFastForwardHeld(true);
        return;
    }
    HandleWindowKey(*event);
}

void EmulatorWindow::keyReleaseEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Tab) {
        // Auto-repeat sends a release before each repeated press. Ignoring those releases keeps
        // fast-forward on until the key really comes up.
        if (!event->isAutoRepeat()) {
            controls->SetFastForwardHeld(false);
        }
        return;
    }
    HandleWindowKey(*event);
}

void EmulatorWindow::changeEvent(QEvent* event) {
    if (event->type() == QEvent::ActivationChange) {
        if (!isActiveWindow()) {
            HandleWindowDeactivated();
            controls->SetFastForwardHeld(false); // its release goes to another window
        }
        // Told on every activation change, whether focus is gained or lost.
        controls->FocusChanged(isActiveWindow());
    }
    QMainWindow::changeEvent(event);
}

void EmulatorWindow::dragEnterEvent(QDragEnterEvent* event) {
    const QList<QUrl> urls = event->mimeData()->urls();
    // Only a drop of exactly one local file is accepted; several files or a remote URL are
    // refused.
    if (urls.size() == 1 && urls.front().isLocalFile()) {
        event->acceptProposedAction();
    }
}

void EmulatorWindow::dropEvent(QDropEvent* event) {
    const QList<QUrl> urls = event->mimeData()->urls();
    if (urls.size() == 1 && urls.front().isLocalFile()) {
        event->acceptProposedAction();
        // Opened the same way as a path chosen through Open ROM.
        controls->OpenGame(urls.front().toLocalFile().toStdString());
    }
}

EmulatorWindow* CurrentWindow() {
    return current;
}

void SetCurrentWindow(EmulatorWindow* window) {
    // Keeps CurrentWindow and the main loop's window the same.
    current = window;
    SetLoopWindow(window);
}
