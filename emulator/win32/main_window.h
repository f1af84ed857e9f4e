// The emulator's one window on Win32: menu 109 with the player's commands, accelerators 109,
// the picture in the client area, and the window side of the shared main loop, player
// commands and start-up.
#pragma once

#include "core/types.h"
#include "host_common/emulator_start.h"
#include "host_common/main_loop.h"
#include "host_common/player_commands.h"
#include "win32/registry_preferences.h"
#include "win32/texts.h"

#include <windows.h>

#include <string>
#include <vector>

class MainWindow : public LoopWindow, public PlayerWindow, public StartWindow {
public:
    MainWindow();
    ~MainWindow() override;

    // Registers the class and creates the window (hidden when `visible` is false); false when
    // it cannot be created.
    bool Create(HINSTANCE instance, int showState, bool visible);
    HWND Handle() const { return window; }
    PlayerCommands& Commands() { return commands; }

    // Opens modal dialogs owned by the window; the loop stands still while they are open.
    void ShowAbout();
    void ShowKeySettings();

    // The client area: the frame at `multiple` times its size (also the display's set-up).
    void SizeForScale(u32 multiple) override;
    // Moves the window right or down onto the work area when its top-left corner is off it.
    void KeepOnWorkArea();
    // The picture of a drawn frame, shown at once.
    void ShowPicture(const u16* pixels) override;
    u32 PresentedFrames() const { return presented; }
    // Stops after `frames` frames, printing the caption and the frame hash (the self-check).
    void StopAfter(u32 frames) { stopAfter = frames; }

    // LoopWindow
    void ShowTitle() override;
    void ProcessEvents() override;
    void ProcessEventsFor(u32 ms) override;
    bool Destroyed() const override { return destroyed; }
    bool Paused() const override { return commands.Paused(); }
    bool FastForwarding() const override { return commands.FastForwarding(); }
    u32 FastForwardLimit() const override { return commands.FastForwardLimit(); }

    // PlayerWindow
    void Notify(const PlayerText& text) override;
    void Warn(const PlayerText& caption, const PlayerText& text) override;
    void ClearPicture() override;
    void ShowProgramTitle() override;
    void CommandsChanged() override;
    void ShowFullScreen(bool on) override;
    bool FullScreen() const override { return fullScreen; }
    void Redraw() override;
    UnsavedAnswer AskAboutUnsavedSave() override;
    std::string AskWhereToSave(const std::string& suggested) override;
    void TitleChanged() override;
    void ReportSaveNotices() override;

    // StartWindow
    std::string AskForGame() override;
    void GameStarted() override;

private:
    LRESULT Answer(UINT message, WPARAM wParam, LPARAM lParam);
    bool Command(u32 id);
    void Translate(MSG& message);
    void Paint(HDC dc);
    void RebuildRecent();
    // Menu 109 anew in the current language (also while full screen hides it).
    void InstallMenu();
    void ChooseLanguage(Language language);
    void DropFiles(HDROP drop);
    void CheckSelfCheck();

    HWND window = nullptr;
    HACCEL accelerators = nullptr;
    HMENU menuBar = nullptr; // kept while full screen hides it
    RegistryPreferences preferences;
    PlayerCommands commands;
    bool destroyed = false;
    bool fullScreen = false;
    WINDOWPLACEMENT placement{};
    LONG_PTR windowedStyle = 0;
    u16 frame[240 * 160] = {};
    u32 presented = 0;
    std::wstring message;
    DWORD messageUntil = 0;
    u32 stopAfter = 0;
};

// The window of this run, or null outside wWinMain.
MainWindow* CurrentMainWindow();
