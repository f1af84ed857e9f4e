// Menu items and shortcuts of the player's controls. Shortcuts never use the ten game keys,
// their alternates or F12: only function keys, P, Pause, Tab and Ctrl/Alt/Shift combinations.
#include "shell/player_controls.h"

#include "audio/audio_output.h"
#include "core/machine_state.h"
#include "host_common/audio_buffers.h"
#include "host_common/game_session.h"
#include "host_common/settings_names.h"
#include "host_common/startup_messages.h"
#include "shell/configuration.h"
#include "shell/emulator_window.h"
#include "shell/frame_view.h"
#include "shell/main_loop.h"
#include "shell/resources.h"

#include <QAction>
#include <QActionGroup>
#include <QCoreApplication>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QSettings>
#include <QShortcut>
#include <ctime>

namespace {

constexpr int kMaxRecent = 10;
constexpr u32 kVolumeSteps[] = {100, 75, 50, 25};
constexpr u32 kFastLimits[] = {2, 4, 0};

// The player's preferences; the launcher's options stay in their own store.
QSettings Preferences() {
    return QSettings(settings::kOrganisation, "Palimar_Win32");
}

QString Text(const char* utf8) {
    return QString::fromUtf8(utf8);
}

// As at the program's start: the settings, then the BIOS looked for beside the program.
void ReadConfigurationAgain() {
    ReadConfiguration();
    Machine.BiosFilePath = LocateBios(
        Machine.BiosFilePath, QFile::encodeName(QCoreApplication::applicationDirPath()).toStdString());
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

} // namespace

PlayerControls::PlayerControls(EmulatorWindow& owner) : QObject(&owner), window(owner) {
    QSettings prefs = Preferences();
    recent = prefs.value("RecentGames").toStringList();
    scale = std::clamp(prefs.value("Scale", 2).toUInt(), 1u, 4u);
    integerScaling = prefs.value("IntegerScaling", false).toBool();
    volume = std::min(prefs.value("Volume", 100).toUInt(), 100u);
    muted = prefs.value("Muted", false).toBool();
    fastLimit = prefs.value("FastForwardLimit", 4).toUInt();
    if (fastLimit != 2 && fastLimit != 4 && fastLimit != 0) {
        fastLimit = 4;
    }
    pauseOnFocusLoss = prefs.value("PauseOnFocusLoss", false).toBool();
    AudioBuffers::SetVolume(muted ? 0 : volume);
}

void PlayerControls::AddFileItems(QMenu* file) {
    recentMenu = file->addMenu(Text("最近的游戏(&R)"));
    recentMenu->setObjectName("recentMenu");
    RebuildRecent();
    file->addSeparator();

    QMenu* load = file->addMenu(Text("读取状态(&L)"));
    load->setObjectName("loadStateMenu");
    QMenu* save = file->addMenu(Text("储存状态(&S)"));
    save->setObjectName("saveStateMenu");
    for (u32 slot = 1; slot <= kStateSlots; ++slot) {
        QString caption = Text("状态 %1").arg(slot);
        auto key = static_cast<Qt::Key>(Qt::Key_F1 + static_cast<int>(slot) - 1);
        QAction* loadSlot = load->addAction(caption);
        loadSlot->setObjectName(QString("loadState%1").arg(slot));
        loadSlot->setShortcut(QKeySequence(key));
        connect(loadSlot, &QAction::triggered, this, [this, slot] { LoadSlot(slot); });
        QAction* saveSlot = save->addAction(caption);
        saveSlot->setObjectName(QString("saveState%1").arg(slot));
        saveSlot->setShortcut(QKeySequence(Qt::SHIFT | key));
        connect(saveSlot, &QAction::triggered, this, [this, slot] { SaveSlot(slot); });
        gameCommands << loadSlot << saveSlot;
    }
    file->addSeparator();
    QAction* shot = AddItem(file, "截图(&C)", "screenshotAction");
    shot->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    connect(shot, &QAction::triggered, this, &PlayerControls::Screenshot);
    gameCommands << shot;
    file->addSeparator();

    // 打开ROM keeps its caption: its accelerator is a shortcut of the window.
    auto* open = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_O), &window);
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
    connect(pauseAction, &QAction::triggered, this, &PlayerControls::SetPaused);
    QAction* focusPause = AddCheck(emulation, "失去焦点时暂停", "pauseOnFocusLossAction", pauseOnFocusLoss);
    connect(focusPause, &QAction::toggled, this, [this](bool on) {
        pauseOnFocusLoss = on;
        Preferences().setValue("PauseOnFocusLoss", on);
    });
    QAction* reset = AddItem(emulation, "复位(&R)", "resetAction");
    reset->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_R));
    connect(reset, &QAction::triggered, this, &PlayerControls::Reset);
    emulation->addSeparator();
    fastAction = AddCheck(emulation, "快进(&T)", "fastForwardAction", false);
    connect(fastAction, &QAction::toggled, this, [this](bool on) { fastToggled = on; });
    QMenu* limits = emulation->addMenu(Text("快进速度"));
    limits->setObjectName("fastForwardLimitMenu");
    auto* limitGroup = new QActionGroup(limits);
    for (u32 limit : kFastLimits) {
        QString caption = limit == 0 ? Text("不限速") : Text("%1倍速").arg(limit);
        QAction* item = limits->addAction(caption);
        item->setObjectName(QString("fastForwardLimit%1").arg(limit));
        item->setCheckable(true);
        item->setChecked(limit == fastLimit);
        limitGroup->addAction(item);
        connect(item, &QAction::triggered, this, [this, limit] {
            fastLimit = limit;
            Preferences().setValue("FastForwardLimit", limit);
            RestartPacing();
        });
    }
    gameCommands << pauseAction << reset << fastAction;

    QMenu* view = addMenu("视图(&V)", "viewMenu");
    scaleGroup = new QActionGroup(view);
    for (u32 multiple = 1; multiple <= 4; ++multiple) {
        QAction* item = view->addAction(Text("%1倍大小(&%1)").arg(multiple));
        item->setObjectName(QString("scale%1").arg(multiple));
        item->setCheckable(true);
        item->setChecked(multiple == scale);
        scaleGroup->addAction(item);
        connect(item, &QAction::triggered, this, [this, multiple] { SetScale(multiple); });
    }
    view->addSeparator();
    fullScreenAction = AddCheck(view, "全屏(&F)", "fullScreenAction", false);
    fullScreenAction->setShortcuts({QKeySequence(Qt::Key_F11), QKeySequence(Qt::ALT | Qt::Key_Return),
                                    QKeySequence(Qt::ALT | Qt::Key_Enter)});
    connect(fullScreenAction, &QAction::triggered, this, &PlayerControls::SetFullScreen);
    QAction* integer = AddCheck(view, "整数倍缩放(&I)", "integerScalingAction", integerScaling);
    connect(integer, &QAction::toggled, this, [this](bool on) {
        integerScaling = on;
        Preferences().setValue("IntegerScaling", on);
        window.View()->update();
    });

    QMenu* sound = addMenu("声音(&S)", "soundMenu");
    volumeGroup = new QActionGroup(sound);
    for (u32 step : kVolumeSteps) {
        QAction* item = sound->addAction(Text("音量 %1%").arg(step));
        item->setObjectName(QString("volume%1").arg(step));
        item->setCheckable(true);
        item->setChecked(step == volume);
        volumeGroup->addAction(item);
        connect(item, &QAction::triggered, this, [this, step] { SetVolume(step, muted); });
    }
    sound->addSeparator();
    muteAction = AddCheck(sound, "静音(&M)", "muteAction", muted);
    muteAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_M));
    connect(muteAction, &QAction::triggered, this, [this](bool on) { SetVolume(volume, on); });

    for (QAction* action : window.findChildren<QAction*>()) {
        if (!action->shortcuts().isEmpty()) {
            window.addAction(action); // the shortcut works while the menu bar is hidden (full screen)
        }
    }
    UpdateCommands();
}

std::string PlayerControls::AskForGame() {
    QString folder = recent.isEmpty() ? QString() : QFileInfo(recent.front()).absolutePath();
    QString path = QFileDialog::getOpenFileName(&window, Text("打开ROM"), folder,
                                                Text("GBA ROM (*.gba *.agb *.bin);;所有文件 (*)"));
    return path.toStdString();
}

bool PlayerControls::OpenGame(const std::string& path) {
    QFileInfo file(QString::fromStdString(path));
    if (!file.isFile() || !file.isReadable()) {
        // The running game goes on: nothing would take its place.
        QMessageBox::warning(&window, Text("打开ROM"), Text("无法读取文件 %1").arg(file.filePath()));
        return false;
    }
    u32 code = StartGame(path, ReadConfigurationAgain);
    window.View()->Clear();
    if (code != 0) {
        UpdateCommands();
        window.setWindowTitle(Text(kAppTitle)); // no game runs now
        StartUpMessage message = DescribeStartUpFailure(code, path, Machine.BiosFilePath);
        QMessageBox::warning(&window, QString::fromStdString(message.caption),
                             QString::fromStdString(message.text));
        return false;
    }
    StartAudio();
    AddRecent(path);
    SetPaused(false);
    RestartPacing();
    UpdateCommands();
    return true;
}

void PlayerControls::Reset() {
    if (GameRunning()) {
        std::string path = Machine.RomPath; // the restart clears the machine, RomPath included
        OpenGame(path);
    }
}

void PlayerControls::SetPaused(bool on) {
    paused = on && GameRunning();
    pausedByFocus = false;
    if (pauseAction) {
        pauseAction->setChecked(paused);
    }
}

void PlayerControls::SetFastForwardHeld(bool held) {
    fastHeld = held;
}

void PlayerControls::SaveSlot(u32 slot) {
    StateResult result = SaveStateSlot(slot);
    if (result == StateResult::kSaved) {
        Notify(Text("已储存状态 %1").arg(slot));
    } else {
        Refuse(Text(StateResultText(result)));
    }
}

void PlayerControls::LoadSlot(u32 slot) {
    StateResult result = LoadStateSlot(slot);
    if (result != StateResult::kLoaded) {
        Refuse(Text(StateResultText(result)));
        return;
    }
    window.View()->ShowFrame(Machine.FrameBuffer);
    RestartPacing();
    Notify(Text("已读取状态 %1").arg(slot));
}

void PlayerControls::Screenshot() {
    std::string path = TakeScreenshot(std::time(nullptr));
    if (path.empty()) {
        Refuse(Text("无法储存截图"));
        return;
    }
    Notify(Text("截图: %1").arg(QFileInfo(QString::fromStdString(path)).fileName()));
}

void PlayerControls::SetScale(u32 multiple) {
    scale = std::clamp(multiple, 1u, 4u);
    Preferences().setValue("Scale", scale);
    if (fullScreenAction && fullScreenAction->isChecked()) {
        SetFullScreen(false);
    }
    window.SizeForScale(scale);
}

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

void PlayerControls::SetVolume(u32 percent, bool mute) {
    volume = std::min(percent, 100u);
    muted = mute;
    AudioBuffers::SetVolume(muted ? 0 : volume);
    QSettings prefs = Preferences();
    prefs.setValue("Volume", volume);
    prefs.setValue("Muted", muted);
    if (muteAction) {
        muteAction->setChecked(muted);
    }
}

void PlayerControls::FocusChanged(bool active) {
    if (!active && pauseOnFocusLoss && GameRunning() && !paused) {
        pausedByFocus = true;
    } else if (active) {
        pausedByFocus = false;
    }
}

void PlayerControls::Notify(const QString& text) {
    window.View()->ShowMessage(text);
}

void PlayerControls::Refuse(const QString& text) {
    QMessageBox::warning(&window, Text("即时存档"), text);
}

void PlayerControls::RebuildRecent() {
    recentMenu->clear();
    for (const QString& path : recent) {
        QAction* item = recentMenu->addAction(path);
        connect(item, &QAction::triggered, this, [this, path] { OpenGame(path.toStdString()); });
    }
    recentMenu->setEnabled(!recent.isEmpty());
}

void PlayerControls::AddRecent(const std::string& path) {
    QString absolute = QFileInfo(QString::fromStdString(path)).absoluteFilePath();
    recent.removeAll(absolute);
    recent.prepend(absolute);
    while (recent.size() > kMaxRecent) {
        recent.removeLast();
    }
    Preferences().setValue("RecentGames", recent);
    RebuildRecent();
}

void PlayerControls::UpdateCommands() {
    bool running = GameRunning();
    for (QAction* action : gameCommands) {
        action->setEnabled(running);
    }
}
