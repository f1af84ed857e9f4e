// The launcher's window: the designed menu with its options, the history and the two Open
// dialogs, and the launch of the emulator while the window is hidden.
#pragma once

#include "common/launcher_options.h"
#include "open_dialog.h"

#include <windows.h>

#include <string>
#include <vector>

class LauncherWindow {
public:
    // exeDir: the folder of the launcher, settings.ini and the emulator, ending in a backslash.
    explicit LauncherWindow(std::wstring exeDir);
    LauncherWindow(const LauncherWindow&) = delete;
    LauncherWindow& operator=(const LauncherWindow&) = delete;

    // Creates the window (FormCreate reads the registry and settings.ini); shown when show is.
    bool Create(HINSTANCE instance, bool show);
    HWND Window() const { return window_; }
    HACCEL Accelerators() const { return accelerators_; }

    // A game named on the command line: started at once, or reported when it is missing.
    void OpenImage(const std::wstring& image);

    // The designed captions as written (Chinese), shown in the chosen language.
    struct CaptionSource {
        HMENU menu;
        int position;
        std::string text; // UTF-8, a shortcut after a tab
    };

    // For the self-check.
    HMENU Menu() const { return menu_; }
    const std::vector<CaptionSource>& Captions() const { return captionSources_; }
    const front::LauncherOptions& Options() const { return options_; }
    const std::wstring& IniPath() const { return iniPath_; }

private:
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK MenuFilter(int code, WPARAM wParam, LPARAM lParam);
    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);
    void OnCommand(UINT id);
    void OnMenuSelect(UINT item, UINT flags, HMENU menu);
    void FindMenus();
    void AddFlashPartItems();

    void FormCreate();
    void FormDestroy();
    void O2Click();
    void BIOS2Click();
    void A1Click();
    void DoRecent(std::size_t index);
    void ClearHistoryClick();
    void LaunchImage(const std::wstring& image, bool addToHistory);

    void ReadSettingsFromRegistry();
    void WriteSettingsToRegistry();
    void SaveLastDir();
    void BuildRecentMenu();
    void ShowOptions();
    void CollectCaptions(HMENU menu);
    void ShowCaptions();
    void ChooseLanguage(bool english);
    void Paint();

    std::wstring exeDir_;
    std::wstring iniPath_;
    HWND window_ = nullptr;
    HMENU menu_ = nullptr;
    HMENU historyMenu_ = nullptr;    // "历史"
    HMENU saveMethodMenu_ = nullptr; // "存档模式"
    HMENU flashPartMenu_ = nullptr;  // "Flash 厂商"
    HMENU languageMenu_ = nullptr;   // "语言 / Language"
    int flashMakerPosition_ = -1;    // of "Flash 厂商" in saveMethodMenu_
    bool flashMakerHot_ = false;     // "Flash 厂商" is the highlighted item
    HACCEL accelerators_ = nullptr;
    HFONT titleFont_ = nullptr;
    HFONT hintFont_ = nullptr;
    HHOOK menuHook_ = nullptr;

    front::LauncherOptions options_;
    OpenDialog openDialog1_;
    OpenDialog openDialog2_;
    std::vector<std::wstring> recentItems_; // the history items' paths, newest first
    std::vector<CaptionSource> captionSources_;
    bool running_ = false; // the emulator runs; the window is hidden
};
