// The player's controls in the emulator window: opening games (dialog, recent list, drag and
// drop), pause, reset, fast-forward, save-state slots, screenshots, picture size and sound
// volume. The menus and their shortcuts live here; the commands themselves and the player's
// preferences are toolkit-free (PlayerCommands).
#pragma once

#include "core/types.h"
#include "host_common/player_commands.h"
#include "shell/qt_player_preferences.h"

#include <QObject>
#include <QStringList>
#include <string>

class EmulatorWindow;
class QAction;
class QActionGroup;
class QMenu;
class QMenuBar;

class PlayerControls : public QObject, public PlayerWindow {
public:
    explicit PlayerControls(EmulatorWindow& window);

    // The file-menu items between 打开ROM and 退出, and the 模拟, 视图 and 声音 menus.
    void AddFileItems(QMenu* file);
    void AddMenus(QMenuBar* bar, QAction* before);
    QAction* OpenAction() const { return openAction; }

    PlayerCommands& Commands() { return commands; }
    bool Paused() const { return commands.Paused(); }
    bool FastForwarding() const { return commands.FastForwarding(); }
    // Multiples of 60 frames per second; 0 for no limit.
    u32 FastForwardLimit() const { return commands.FastForwardLimit(); }
    u32 Scale() const { return commands.Scale(); }
    bool IntegerScaling() const { return commands.IntegerScaling(); }

    // Opens a game in place of the running one; false (with a message) when it cannot start.
    bool OpenGame(const std::string& path) { return commands.OpenGame(path); }
    // The file dialog; an empty path when cancelled.
    std::string AskForGame();
    void SetFastForwardHeld(bool held) { commands.SetFastForwardHeld(held); }
    void SetFullScreen(bool on);
    // The window gained or lost the foreground.
    void FocusChanged(bool active) { commands.FocusChanged(active); }
    // A game started or stopped outside these controls: the game commands follow.
    void UpdateCommands() { CommandsChanged(); }

    // PlayerWindow
    void Notify(const PlayerText& text) override;
    void Warn(const PlayerText& caption, const PlayerText& text) override;
    void ClearPicture() override;
    void ShowPicture(const u16* pixels) override;
    void ShowProgramTitle() override;
    void CommandsChanged() override;
    void SizeForScale(u32 multiple) override;
    void ShowFullScreen(bool on) override { SetFullScreen(on); }
    bool FullScreen() const override;
    void Redraw() override;
    UnsavedAnswer AskAboutUnsavedSave() override;
    std::string AskWhereToSave(const std::string& suggested) override;
    void TitleChanged() override;

private:
    void RebuildRecent();

    EmulatorWindow& window;
    QtPlayerPreferences preferences;
    PlayerCommands commands;
    QAction* openAction = nullptr;
    QMenu* recentMenu = nullptr;
    QStringList recentShown;
    QList<QAction*> gameCommands; // only active while a game runs
    QAction* pauseAction = nullptr;
    QAction* fastAction = nullptr;
    QAction* fullScreenAction = nullptr;
    QAction* muteAction = nullptr;
    QActionGroup* scaleGroup = nullptr;
    QActionGroup* volumeGroup = nullptr;
};
