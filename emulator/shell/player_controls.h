// The player's controls in the emulator window: opening games (dialog, recent list, drag and
// drop), pause, reset, fast-forward, save-state slots, screenshots, picture size and sound
// volume. The menus, their shortcuts and the player's preferences live here; the work that
// needs no toolkit is in host_common.
#pragma once

#include "core/types.h"

#include <QObject>
#include <QStringList>
#include <string>

class EmulatorWindow;
class QAction;
class QActionGroup;
class QMenu;
class QMenuBar;

class PlayerControls : public QObject {
public:
    explicit PlayerControls(EmulatorWindow& window);

    // The file-menu items between 打开ROM and 退出, and the 模拟, 视图 and 声音 menus.
    void AddFileItems(QMenu* file);
    void AddMenus(QMenuBar* bar, QAction* before);
    QAction* OpenAction() const { return openAction; }

    bool Paused() const { return paused || pausedByFocus; }
    bool FastForwarding() const { return fastHeld || fastToggled; }
    // Multiples of 60 frames per second; 0 for no limit.
    u32 FastForwardLimit() const { return fastLimit; }
    u32 Scale() const { return scale; }
    bool IntegerScaling() const { return integerScaling; }

    // Opens a game in place of the running one; false (with a message) when it cannot start.
    bool OpenGame(const std::string& path);
    // The file dialog; an empty path when cancelled.
    std::string AskForGame();
    void Reset();
    void SetPaused(bool on);
    void SetFastForwardHeld(bool held);
    void SaveSlot(u32 slot);
    void LoadSlot(u32 slot);
    void Screenshot();
    void SetScale(u32 multiple);
    void SetFullScreen(bool on);
    void SetVolume(u32 percent, bool muted);
    // The window gained or lost the foreground.
    void FocusChanged(bool active);
    // A game started or stopped outside these controls: the game commands follow.
    void UpdateCommands();

private:
    void Notify(const QString& text);
    void Refuse(const QString& text);
    void RebuildRecent();
    void AddRecent(const std::string& path);

    EmulatorWindow& window;
    QAction* openAction = nullptr;
    QMenu* recentMenu = nullptr;
    QList<QAction*> gameCommands; // only active while a game runs
    QAction* pauseAction = nullptr;
    QAction* fastAction = nullptr;
    QAction* fullScreenAction = nullptr;
    QAction* muteAction = nullptr;
    QActionGroup* scaleGroup = nullptr;
    QActionGroup* volumeGroup = nullptr;

    bool paused = false;
    bool pausedByFocus = false;
    bool pauseOnFocusLoss = false;
    bool fastHeld = false;
    bool fastToggled = false;
    u32 fastLimit = 4;
    u32 scale = 2;
    bool integerScaling = false;
    u32 volume = 100;
    bool muted = false;
    QStringList recent;
};
