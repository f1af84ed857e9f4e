// Menu items and shortcuts of the player's controls. Shortcuts never use the ten game keys,
// their alternates or F12: only function keys, P, Pause, Tab and Ctrl/Alt/Shift combinations.
#include "shell/player_controls.h"

#include "core/machine_state.h"
#include "host_common/game_session.h"
#include "host_common/save_messages.h"
#include "host_common/window_texts.h"
#include "i18n/language.h"
#include "shell/configuration.h"
#include "shell/emulator_window.h"
#include "shell/frame_view.h"
#include "shell/win_main.h"

#include <QAction>
#include <QActionGroup>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QShortcut>

namespace {

QString Text(const char* utf8) {
    return QString::fromUtf8(utf8);
}

QAction* AddItem(QMenu* menu, const char* text, const char* name) {
    QAction* action = menu->addAction(Text(text));
    action->setObjectName(name);
    return action;
}

QAction* AddCheck(QMenu* menu, const char* text, const char* name, bool checked) {
    QAction* action = AddItem(menu, text, name);
    action->setCheckable(true);
    action->setChecked(checked);
    return action;
}

// With no argument the whole source goes through TrMessage. Otherwise the source goes through Tr
// and its %1 takes the argument, which is itself translated only when translateArgument is set.
// For example, a source "… %1" with argument "3" and translateArgument false gives the translated
// source with 3 in place of %1.
QString Translated(const PlayerText& text) {
    QString source = QString::fromStdString(text.source);
    if (!text.argument) {
        return language::TrMessage(source);
    }
    QString argument = QString::fromStdString(*text.argument);
    return language::Tr(source).arg(text.translateArgument ? language::Tr(argument) : argument);
}

} // namespace

// Qt deletes this object with the window because the window is its parent. commands is given
// preferences, which the header declares before commands, so preferences is built first; swapping
// those two members would hand commands an unbuilt object.
PlayerControls::PlayerControls(EmulatorWindow& owner)
    : QObject(&owner), window(owner), commands(*this, preferences, ReadConfigurationAndBios) {}

void PlayerControls::AddFileItems(QMenu* file) {
    // recentMenu has to exist before RebuildRecent runs, since RebuildRecent uses it without a
    // check.
    recentMenu = file->addMenu(Text("最近的游戏(&R)"));
    recentMenu->setObjectName("recentMenu");
    RebuildRecent();
    file->addSeparator();

    QMenu* load = file->addMenu(Text("读取状态(&L)"));
    load->setObjectName("loadStateMenu");
    QMenu* save = file->addMenu(Text("储存状态(&S)"));
    save->setObjectName("saveStateMenu");
    // Slot n loads on Fn and saves on Shift+Fn, so slot 1 uses F1 and Shift+F1, and slot 3 uses F3
    // and Shift+F3. The arithmetic depends on Qt's function-key codes being consecutive.
    for (u32 slot = 1; slot <= kStateSlots; ++slot) {
        QString caption = Text("状态 %1").arg(slot);
        auto key = static_cast<Qt::Key>(Qt::Key_F1 + static_cast<int>(slot) - 1);
        QAction* loadSlot = load->addAction(caption);
        loadSlot->setObjectName(QString("loadState%1").arg(slot));
        loadSlot->setShortcut(QKeySequence(key));
        connect(loadSlot, &QAction::triggered, this, [this, slot] { commands.LoadSlot(slot); });
        QAction* saveSlot = save->addAction(caption);
        saveSlot->setObjectName(QString("saveState%1").arg(slot));
        saveSlot->setShortcut(QKeySequence(Qt::SHIFT | key));
        connect(saveSlot, &QAction::triggered, this, [this, slot] { commands.SaveSlot(slot); });
        // These actions are enabled only while a game runs; CommandsChanged switches them.
        gameCommands << loadSlot << saveSlot;
    }
    file->addSeparator();
    QAction* shot = AddItem(file, "截图(&C)", "screenshotAction");
    shot->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    connect(shot, &QAction::triggered, this, [this] { commands.Screenshot(); });
    gameCommands << shot;
    file->addSeparator();

    // 打开ROM keeps its caption: its accelerator is a shortcut of the window.
    auto* open = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_O), &window);
    // A cancelled dialog gives an empty path, so nothing is opened, and the result of OpenGame is
    // not used here.
    connect(open, &QShortcut::activated, this, [this] {
        std::string path = AskForGame();
        if (!path.empty()) {
            OpenGame(path);
        }
    });
}

void PlayerControls::AddMenus(QMenuBar* bar, QAction* before) {
    auto addMenu = [&](const char* text, const char* name) {
        auto* menu = new QMenu(Text(text), bar);
        menu->setObjectName(name);
        bar->insertMenu(before, menu);
        return menu;
    };

    QMenu* emulation = addMenu("模拟(&E)", "emulationMenu");
    pauseAction = AddCheck(emulation, "暂停(&P)", "pauseAction", false);
    pauseAction->setShortcuts({QKeySequence(Qt::Key_P), QKeySequence(Qt::Key_Pause)});
    // Qt emits triggered only on a user action. That lets CommandsChanged set this check from
    // PausedByPlayer without calling SetPaused a second time.
    connect(pauseAction, &QAction::triggered, this, [this](bool on) { commands.SetPaused(on); });
    QAction* focusPause =
        AddCheck(emulation, "失去焦点时暂停", "pauseOnFocusLossAction", commands.PauseOnFocusLoss());
    connect(focusPause, &QAction::toggled, this, [this](bool on) { commands.SetPauseOnFocusLoss(on); });
    QAction* reset = AddItem(emulation, "复位(&R)", "resetAction");
    reset->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_R));
    connect(reset, &QAction::triggered, this, [this] { commands.Reset(); });
    emulation->addSeparator();
    fastAction = AddCheck(emulation, "快进(&T)", "fastForwardAction", false);
    // toggled also fires when code changes the check, so every change of state reaches
    // SetFastForwardToggled.
    connect(fastAction, &QAction::toggled, this, [this](bool on) { commands.SetFastForwardToggled(on); });
    QMenu* limits = emulation->addMenu(Text("快进速度"));
    limits->setObjectName("fastForwardLimitMenu");
    auto* limitGroup = new QActionGroup(limits);
    // A limit of 0 gets the no-limit caption, and any other limit gets a multiple, such as 4倍速 for
    // 4. The group is exclusive, so picking one item unchecks the rest. If the current limit is
    // not in kFastForwardLimits, no item starts checked.
    for (u32 limit : kFastForwardLimits) {
        QString caption = limit == 0 ? Text("不限速") : Text("%1倍速").arg(limit);
        QAction* item = limits->addAction(caption);
        item->setObjectName(QString("fastForwardLimit%1").arg(limit));
        item->setCheckable(true);
        item->setChecked(limit == commands.FastForwardLimit());
        limitGroup->addAction(item);
        connect(item, &QAction::triggered, this, [this, limit] { commands.SetFastForwardLimit(limit); });
    }
    gameCommands << pauseAction << reset << fastAction;

    QMenu* view = addMenu("视图(&V)", "viewMenu");
    scaleGroup = new QActionGroup(view);
    for (u32 multiple = 1; multiple <= 4; ++multiple) {
        // Both %1 markers take the multiple, so the digit is also the mnemonic: 3 gives a caption
        // ending in (&3).
        QAction* item = view->addAction(Text("%1倍大小(&%1)").arg(multiple));
        item->setObjectName(QString("scale%1").arg(multiple));
        item->setCheckable(true);
        item->setChecked(multiple == commands.Scale());
        scaleGroup->addAction(item);
        connect(item, &QAction::triggered, this, [this, multiple] { commands.SetScale(multiple); });
    }
    view->addSeparator();
    fullScreenAction = AddCheck(view, "全屏(&F)", "fullScreenAction", false);
    fullScreenAction->setShortcuts({QKeySequence(Qt::Key_F11), QKeySequence(Qt::ALT | Qt::Key_Return),
                                    QKeySequence(Qt::ALT | Qt::Key_Enter)});
    connect(fullScreenAction, &QAction::triggered, this, &PlayerControls::SetFullScreen);
    QAction* integer = AddCheck(view, "整数倍缩放(&I)", "integerScalingAction", commands.IntegerScaling());
    connect(integer, &QAction::toggled, this, [this](bool on) { commands.SetIntegerScaling(on); });

    QMenu* sound = addMenu("声音(&S)", "soundMenu");
    volumeGroup = new QActionGroup(sound);
    for (u32 step : kVolumeSteps) {
        QAction* item = sound->addAction(Text("音量 %1%").arg(step));
        item->setObjectName(QString("volume%1").arg(step));
        item->setCheckable(true);
        item->setChecked(step == commands.Volume());
        volumeGroup->addAction(item);
        // Picking a volume keeps the current mute state.
        connect(item, &QAction::triggered, this,
                [this, step] { commands.SetVolume(step, commands.Muted()); });
    }
    sound->addSeparator();
    muteAction = AddCheck(sound, "静音(&M)", "muteAction", commands.Muted());
    muteAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_M));
    // Muting keeps the current volume, so neither setting overwrites the other.
    connect(muteAction, &QAction::triggered, this,
            [this](bool on) { commands.SetVolume(commands.Volume(), on); });

    // The search finds only actions that already exist and descend from the window, so the menus
    // must be built before this loop runs.
    for (QAction* action : window.findChildren<QAction*>()) {
        if (!action->shortcuts().isEmpty()) {
            window.addAction(action); // the shortcut works while the menu bar is hidden (full screen)
        }
    }
    UpdateCommands();
}

std::string PlayerControls::AskForGame() {
    QString folder = QString::fromStdString(commands.RecentFolder());
    QString path = QFileDialog::getOpenFileName(&window, language::Tr("打开ROM"), folder,
                                                language::Tr("GBA ROM (*.gba *.agb *.bin);;所有文件 (*)"));
    return path.toStdString();
}

// This runs both from the menu and through ShowFullScreen, so the check mark is set here as well.
// setChecked does not emit triggered, so this method does not call itself again.
void PlayerControls::SetFullScreen(bool on) {
    if (fullScreenAction) {
        fullScreenAction->setChecked(on);
    }
    window.menuBar()->setVisible(!on);
    if (on) {
        window.showFullScreen();
    } else {
        window.showNormal();
    }
}

void PlayerControls::Notify(const PlayerText& text) {
    window.View()->ShowMessage(Translated(text));
}

void PlayerControls::Warn(const PlayerText& caption, const PlayerText& text) {
    QMessageBox::warning(&window, Translated(caption), Translated(text));
}

// Any outcome other than a click on one of the three buttons, such as the box closing with no
// choice made, gives kKeepOpen.
UnsavedAnswer PlayerControls::AskAboutUnsavedSave() {
    QMessageBox box(QMessageBox::Warning, language::Tr(kUnsavedCaption),
                    language::TrMessage(QString::fromUtf8(kUnsavedText)), QMessageBox::NoButton, &window);
    // One role for the three, so they stand in the order the text names them, as on Windows.
    QPushButton* elsewhere = box.addButton(language::Tr(kSaveElsewhereButton), QMessageBox::ActionRole);
    QPushButton* retry = box.addButton(language::Tr(kRetryButton), QMessageBox::ActionRole);
    QPushButton* discard = box.addButton(language::Tr(kDiscardButton), QMessageBox::ActionRole);
    box.setObjectName("unsavedSaveBox");
    box.setDefaultButton(elsewhere);
    box.exec();
    QAbstractButton* clicked = box.clickedButton();
    if (clicked == elsewhere) {
        return UnsavedAnswer::kSaveElsewhere;
    }
    if (clicked == retry) {
        return UnsavedAnswer::kRetry;
    }
    return clicked == discard ? UnsavedAnswer::kDiscard : UnsavedAnswer::kKeepOpen;
}

std::string PlayerControls::AskWhereToSave(const std::string& suggested) {
    QString path = QFileDialog::getSaveFileName(&window, language::Tr(kSaveElsewhereButton),
                                                QString::fromStdString(suggested));
    // A cancelled dialog stays empty. Any other path is converted to the local file-name encoding
    // with QFile::encodeName.
    return path.isEmpty() ? std::string() : QFile::encodeName(path).toStdString();
}

void PlayerControls::TitleChanged() {
    window.ShowTitle();
}

void PlayerControls::ClearPicture() {
    window.View()->Clear();
}

void PlayerControls::ShowPicture(const u16* pixels) {
    window.View()->ShowFrame(pixels);
}

void PlayerControls::ShowProgramTitle() {
    window.setWindowTitle(Text(kAppTitle));
}

void PlayerControls::SizeForScale(u32 multiple) {
    window.SizeForScale(multiple);
}

// Returns false until AddMenus creates the action; after that it follows the check mark, which
// SetFullScreen keeps in step.
bool PlayerControls::FullScreen() const {
    return fullScreenAction && fullScreenAction->isChecked();
}

void PlayerControls::Redraw() {
    window.View()->update();
}

// The items are rebuilt only when the list has changed or the menu is empty. Each item captures
// its own path by value. An empty list leaves the menu empty and disabled, and since the menu is
// then empty, every later call rebuilds it.
void PlayerControls::RebuildRecent() {
    QStringList recent;
    for (const std::string& path : commands.Recent()) {
        recent << QString::fromStdString(path);
    }
    if (recent == recentShown && !recentMenu->isEmpty()) {
        return;
    }
    recentShown = recent;
    recentMenu->clear();
    for (const QString& path : recent) {
        QAction* item = recentMenu->addAction(path);
        connect(item, &QAction::triggered, this, [this, path] { commands.OpenGame(path.toStdString()); });
    }
    recentMenu->setEnabled(!recent.isEmpty());
}

// setChecked emits no triggered, so these checks do not feed back into SetPaused or SetVolume. The
// null checks cover calls made before the menus are built.
void PlayerControls::CommandsChanged() {
    bool running = GameRunning();
    for (QAction* action : gameCommands) {
        action->setEnabled(running);
    }
    if (pauseAction) {
        pauseAction->setChecked(commands.PausedByPlayer());
    }
    if (muteAction) {
        muteAction->setChecked(commands.Muted());
    }
    if (recentMenu) {
        RebuildRecent();
    }
}
