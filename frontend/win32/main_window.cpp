// The launcher's window and the handlers of its menu.
#include "main_window.h"

#include "backup/flash_parts.h"
#include "common/front_texts.h"
#include "common/launch_rules.h"
#include "common/recent_history.h"
#include "host_common/registry_settings.h"
#include "host_common/settings_names.h"
#include "language_choice.h"
#include "menu_items.h"
#include "process_launch.h"
#include "resource_ids.h"
#include "utf16_ini_file.h"
#include "wide_text.h"

namespace {

// The class is registered and the window created under this one name.
constexpr const wchar_t* kWindowClass = L"PalimarFrontWindow";
constexpr std::size_t kHistoryCaptionLength = 72; // characters; longer paths are shortened in the middle

// An empty path is rejected before the system is asked, and a folder counts as missing, so only an
// existing non-directory passes.
bool FileExists(const std::wstring& path) {
    const DWORD attributes = path.empty() ? INVALID_FILE_ATTRIBUTES : GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// The first call asks for the buffer size including the terminating null; the second fills the
// buffer and returns the length without it, which the resize keeps. When the first call fails, the
// path comes back unchanged.
std::wstring FullPath(const std::wstring& path) {
    const DWORD size = GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
    if (size == 0) {
        return path;
    }
    std::wstring full(size, L'\0');
    full.resize(GetFullPathNameW(path.c_str(), size, full.data(), nullptr));
    return full;
}

// A history item shows its path safely, shortened in the middle.
std::wstring HistoryCaption(const std::wstring& path) {
    // Control characters become spaces before the length is measured. With 72 characters half is
    // 35, so a 100-character path keeps its first 35 and last 35 characters around one ellipsis,
    // 71 in all. Mnemonics are escaped after the cut, so the cut never splits a doubled ampersand.
    std::wstring caption = WideFromUtf8(front::ControlCharactersAsSpaces(Utf8FromWide(path)));
    if (caption.size() > kHistoryCaptionLength) {
        const std::size_t half = kHistoryCaptionLength / 2 - 1;
        caption = caption.substr(0, half) + L"\u2026" + caption.substr(caption.size() - half);
    }
    return WideFromUtf8(front::EscapeMnemonics(Utf8FromWide(caption)));
}

// settings.ini beside the launcher; where that folder is not the user's to write (an installed
// launcher under Program Files), beside the user's other settings instead.
std::wstring ChooseIniPath(const std::wstring& exeDir) {
    const std::wstring beside = exeDir + WideFromUtf8(front::kIniFileName);
    // OPEN_EXISTING with write access tests whether the existing file can be written without
    // creating or truncating it.
    HANDLE probe = CreateFileW(beside.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                               OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    // Only when the file is absent is the folder itself probed, with a new temporary file that is
    // deleted as its handle closes, so the probe leaves nothing behind. Any other failure, such as
    // access denied on an existing file, goes straight to the fallback.
    if (probe == INVALID_HANDLE_VALUE && GetLastError() == ERROR_FILE_NOT_FOUND) {
        const std::wstring trial = exeDir + L"~palimar-write-test.tmp";
        probe = CreateFileW(trial.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                            FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    }
    if (probe != INVALID_HANDLE_VALUE) {
        CloseHandle(probe);
        return beside;
    }
    // The fallback is a folder named after the organisation under APPDATA; when that variable is
    // unset, the path beside the launcher is used anyway.
    wchar_t appData[MAX_PATH] = {};
    if (GetEnvironmentVariableW(L"APPDATA", appData, MAX_PATH) == 0) {
        return beside;
    }
    const std::wstring folder = std::wstring(appData) + L"\\" + WideFromUtf8(settings::kOrganisation);
    // The result is not checked, since a folder left by an earlier run makes this call fail in the
    // ordinary case.
    CreateDirectoryW(folder.c_str(), nullptr);
    return folder + L"\\" + WideFromUtf8(front::kIniFileName);
}

// Both the caption and the text pass through Tr, so callers give the Chinese source strings.
void ShowMessage(HWND owner, const std::string& caption, const std::string& text, UINT flags) {
    MessageBoxW(owner, Tr(text).c_str(), Tr(caption).c_str(), flags);
}

// A hook procedure receives no window pointer, so MenuFilter reaches its window through this;
// WM_ENTERMENULOOP sets it and WM_EXITMENULOOP clears it.
LauncherWindow* menuOwner = nullptr; // the window whose menu loop the filter watches

} // namespace

// iniPath_ is computed from exeDir_ after the move, so exeDir_ must come before iniPath_ in the
// class's member order, which decides the order of initialisation.
LauncherWindow::LauncherWindow(std::wstring exeDir)
    : exeDir_(std::move(exeDir)), iniPath_(ChooseIniPath(exeDir_)),
      openDialog1_(front::kGameFilters, front::kGameExtension),
      openDialog2_(front::kBiosFilters, front::kBiosExtension) {}

// The menu is loaded and completed before the window exists, and this object goes in as the
// creation parameter that Procedure stores. A missing menu resource or a failed window makes the
// result false.
bool LauncherWindow::Create(HINSTANCE instance, bool show) {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = &LauncherWindow::Procedure;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hIcon = LoadIconW(nullptr, IDI_APPLICATION);
    windowClass.lpszClassName = kWindowClass;
    RegisterClassExW(&windowClass); // fails harmlessly when a second window registers it again

    menu_ = LoadMenuW(instance, MAKEINTRESOURCEW(IDR_LAUNCHER_MENU));
    accelerators_ = LoadAcceleratorsW(instance, MAKEINTRESOURCEW(IDR_LAUNCHER_ACCELERATORS));
    if (menu_ == nullptr) {
        return false;
    }
    FindMenus();
    AddFlashPartItems();
    // Captions are collected after the Flash part items are appended, so their captions are
    // recorded and translated along with the rest.
    CollectCaptions(menu_);

    // System menu and minimize box only; the client area has the designed size, centred.
    const DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
    RECT frame{0, 0, front::kClientWidth, front::kClientHeight};
    // TRUE makes the frame allow for a one-line menu bar, which gives the outer size for a client
    // area of kClientWidth by kClientHeight.
    AdjustWindowRectEx(&frame, style, TRUE, 0);
    window_ = CreateWindowExW(0, kWindowClass, WideFromUtf8(front::kWindowCaption).c_str(), style,
                              CW_USEDEFAULT, CW_USEDEFAULT, frame.right - frame.left,
                              frame.bottom - frame.top, nullptr, menu_, instance, this);
    if (window_ == nullptr) {
        return false;
    }
    // The menu bar may need more than one line: the client area keeps its size.
    RECT client;
    GetClientRect(window_, &client);
    // The window grows by whatever the client area fell short: if a wrapped menu bar left the
    // client 20 pixels short of kClientHeight, the height gains 20. It is then centred in the work
    // area, which leaves out the taskbar.
    const int width = frame.right - frame.left + front::kClientWidth - client.right;
    const int height = frame.bottom - frame.top + front::kClientHeight - client.bottom;
    RECT work;
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    SetWindowPos(window_, nullptr, work.left + (work.right - work.left - width) / 2,
                 work.top + (work.bottom - work.top - height) / 2, width, height, SWP_NOZORDER);
    // FormCreate runs once window_ exists, so the redraws in ShowCaptions reach the window.
    FormCreate();
    if (show) {
        ShowWindow(window_, SW_SHOWNORMAL);
        UpdateWindow(window_);
    }
    return true;
}

void LauncherWindow::FindMenus() {
    historyMenu_ = EnsureSubMenu(menu_, IDM_N4);
    saveMethodMenu_ = FindSubMenu(menu_, IDM_N9);
    flashPartMenu_ = EnsureSubMenu(menu_, IDM_N11);
    // This is a position, not a command id, because OnMenuSelect and MenuFilter both identify the
    // Flash maker item by its position in the save-method menu.
    flashMakerPosition_ = PositionOf(saveMethodMenu_, IDM_N11);
    languageMenu_ = FindSubMenu(menu_, IDM_LANGUAGE);
}

void LauncherWindow::AddFlashPartItems() {
    // The command id is IDM_FLASH_PART_FIRST plus the index into kFlashParts, so OnCommand
    // recovers the index by subtraction: the third part is FIRST + 2, which gives flashPart 2.
    for (std::size_t i = 0; i < std::size(kFlashParts); ++i) {
        AppendMenuW(flashPartMenu_, MF_STRING, IDM_FLASH_PART_FIRST + i,
                    WideFromUtf8(kFlashParts[i].caption).c_str());
    }
}

LRESULT CALLBACK LauncherWindow::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // Messages that come before WM_NCCREATE find no pointer and go to DefWindowProcW. window_ is
    // set here so Handle can use it before CreateWindowExW returns.
    if (message == WM_NCCREATE) {
        auto* self = static_cast<LauncherWindow*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        self->window_ = window;
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    }
    auto* self = reinterpret_cast<LauncherWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    return self ? self->Handle(message, wParam, lParam) : DefWindowProcW(window, message, wParam, lParam);
}

LRESULT LauncherWindow::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_COMMAND:
        // Commands that arrive while running_ is set are dropped, so no second launch or dialog
        // starts while the emulator runs.
        if (!running_) {
            OnCommand(LOWORD(wParam));
        }
        return 0;
    case WM_INITMENUPOPUP:
        // Only the history pop-up is rebuilt; the other pop-ups keep the state that ShowOptions
        // gave them.
        if (reinterpret_cast<HMENU>(wParam) == historyMenu_) {
            BuildRecentMenu(); // a file may have gone (or come back) since the menu was built
        }
        return 0;
    case WM_MENUSELECT:
        OnMenuSelect(LOWORD(wParam), HIWORD(wParam), reinterpret_cast<HMENU>(lParam));
        return 0;
    case WM_ENTERMENULOOP:
        menuOwner = this;
        // Menu-loop messages reach WH_MSGFILTER with code MSGF_MENU, and not the window procedure,
        // so the hook is installed for this thread only while the menu loop lasts.
        menuHook_ =
            SetWindowsHookExW(WH_MSGFILTER, &LauncherWindow::MenuFilter, nullptr, GetCurrentThreadId());
        return 0;
    case WM_EXITMENULOOP:
        if (menuHook_ != nullptr) {
            UnhookWindowsHookEx(menuHook_);
            menuHook_ = nullptr;
        }
        // Reset so the next menu loop starts with the Flash maker item not highlighted.
        flashMakerHot_ = false;
        menuOwner = nullptr;
        return 0;
    case WM_PAINT:
        Paint();
        return 0;
    case WM_ERASEBKGND:
        // Returning 1 reports the background as erased; Paint covers the whole client area with
        // its bands, so no separate erase is needed.
        return 1;
    case WM_CLOSE:
        if (!running_) { // while the emulator runs the launcher only waits to come back
            DestroyWindow(window_);
        }
        return 0;
    case WM_DESTROY:
        // FormDestroy writes the options before PostQuitMessage ends the message loop with code 0.
        FormDestroy();
        PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProcW(window_, message, wParam, lParam);
    }
}

void LauncherWindow::OnCommand(UINT id) {
    // Ids in the three ranges map back to indices by subtraction: IDM_SAVE_METHOD_FIRST + 2 sets
    // saveMethod 2, and ShowOptions then ticks only that item, which keeps the radio group.
    if (id >= IDM_SAVE_METHOD_FIRST && id < IDM_SAVE_METHOD_FIRST + front::kSaveMethodItems.size()) {
        options_.saveMethod = id - IDM_SAVE_METHOD_FIRST; // the items are a radio group
        ShowOptions();
    } else if (id >= IDM_FLASH_PART_FIRST && id < IDM_FLASH_PART_FIRST + std::size(kFlashParts)) {
        options_.flashPart = id - IDM_FLASH_PART_FIRST;
        ShowOptions();
    } else if (id >= IDM_RECENT_FIRST && id < IDM_RECENT_FIRST + recentItems_.size()) {
        // The range is bounded by recentItems_.size(), so only the ids of the current history
        // items are accepted.
        DoRecent(id - IDM_RECENT_FIRST);
    }
    switch (id) {
    case IDM_O2:
        O2Click();
        break;
    case IDM_X1:
        // Exit posts WM_CLOSE instead of destroying the window, so it passes the same running_
        // check as the close box.
        PostMessageW(window_, WM_CLOSE, 0, 0);
        break;
    case IDM_BIOS1:
        // The flag is flipped here and ShowOptions shows the tick; the tick follows options_ only.
        options_.useExternalBios = !options_.useExternalBios;
        ShowOptions();
        break;
    case IDM_BIOS3:
        options_.bootFromBios = !options_.bootFromBios;
        ShowOptions();
        break;
    case IDM_BIOS2:
        BIOS2Click();
        break;
    case IDM_A1:
        A1Click();
        break;
    case IDM_CLEAR_HISTORY:
        ClearHistoryClick();
        break;
    case IDM_LANGUAGE_CHINESE:
    case IDM_LANGUAGE_ENGLISH:
        ChooseLanguage(id == IDM_LANGUAGE_ENGLISH);
        break;
    default:
        break;
    }
}

// "Flash 厂商" opens the Flash part menu, so choosing it sends no command: a click on it (or Enter
// while it is highlighted) is caught in the menu loop and chooses it here.
void LauncherWindow::OnMenuSelect(UINT item, UINT flags, HMENU menu) {
    // A flags value of 0xFFFF means the menu has closed. Otherwise the item counts as hot only
    // when it is a pop-up in the save-method menu at flashMakerPosition_, because for a pop-up
    // item WM_MENUSELECT gives a position rather than an id.
    flashMakerHot_ = flags != 0xFFFF && (flags & MF_POPUP) && menu == saveMethodMenu_ &&
                     static_cast<int>(item) == flashMakerPosition_;
}

LRESULT CALLBACK LauncherWindow::MenuFilter(int code, WPARAM wParam, LPARAM lParam) {
    LauncherWindow* self = menuOwner;
    if (code == MSGF_MENU && self != nullptr) {
        const MSG& message = *reinterpret_cast<const MSG*>(lParam);
        // MenuItemFromPoint gives the position under the screen point, or -1 when there is none,
        // so a release anywhere else never matches.
        const bool clicked =
            message.message == WM_LBUTTONUP &&
            MenuItemFromPoint(nullptr, self->saveMethodMenu_, message.pt) == self->flashMakerPosition_;
        const bool entered =
            message.message == WM_KEYDOWN && message.wParam == VK_RETURN && self->flashMakerHot_;
        if (clicked || entered) {
            // The choice runs as a command; EndMenu closes the whole menu chain, and returning
            // TRUE keeps the message from the menu.
            self->OnCommand(IDM_N11);
            EndMenu();
            return TRUE;
        }
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

void LauncherWindow::FormCreate() {
    // The language is read first, so the captions, the history's clear item and the BIOS caption
    // in ShowOptions come out in the chosen language.
    ReadLanguageChoice(*OpenUserRegistrySettings());
    ShowCaptions();
    ReadSettingsFromRegistry();
    Utf16IniFile ini(iniPath_);
    // The stored folder decides where the game dialog opens; exeDir_ is passed along to the shared
    // rule.
    openDialog1_.InitialDir = WideFromUtf8(front::ReadLastDir(ini, Utf8FromWide(exeDir_)));
    BuildRecentMenu();
    ShowOptions();
}

void LauncherWindow::FormDestroy() {
    WriteSettingsToRegistry();
    // Both fonts are created together in the first Paint, so testing one covers both; a window
    // that was never painted has neither.
    if (titleFont_ != nullptr) {
        DeleteObject(titleFont_);
        DeleteObject(hintFont_);
    }
}

void LauncherWindow::O2Click() {
    openDialog1_.Execute(window_); // a cancelled dialog still leaves the previous choice to launch
    // FileExists also rejects an empty FileName, so cancelling before any game was ever chosen
    // launches nothing.
    if (!FileExists(openDialog1_.FileName)) {
        return;
    }
    LaunchImage(openDialog1_.FileName, true);
}

void LauncherWindow::DoRecent(std::size_t index) {
    // OnCommand passes only indices inside recentItems_. An entry whose file is gone does nothing.
    const std::wstring image = recentItems_.at(index);
    if (!FileExists(image)) {
        return;
    }
    LaunchImage(image, false);
}

void LauncherWindow::OpenImage(const std::wstring& image) {
    // A missing image is reported with its path as given; it is made absolute only once it is
    // known to exist.
    if (!FileExists(image)) {
        ShowMessage(window_, front::kMissingGameCaption, front::kMissingGameText + Utf8FromWide(image),
                    MB_OK | MB_ICONERROR);
        return;
    }
    openDialog1_.FileName = FullPath(image);
    LaunchImage(openDialog1_.FileName, true);
}

void LauncherWindow::LaunchImage(const std::wstring& image, bool addToHistory) {
    // While running_ is set, Handle ignores commands and close requests. The options and the
    // folder are written before the launch, so the emulator reads the current options.
    running_ = true;
    ShowWindow(window_, SW_HIDE);
    WriteSettingsToRegistry();
    SaveLastDir();
    // The emulator runs in our folder, so a relative path (from an edited history) would name
    // another file there than the one found here.
    const std::wstring emulator = exeDir_ + WideFromUtf8(front::kEmulatorFileName);
    // Without a command line nothing starts, and the result is kLaunchFailed; JoinsHistory then
    // decides from addToHistory and the result whether the image is recorded.
    const std::optional<std::wstring> commandLine = EmulatorCommandLineFor(emulator, FullPath(image));
    const int result = commandLine ? RunAndWait(emulator, *commandLine, exeDir_) : front::kLaunchFailed;
    if (front::JoinsHistory(addToHistory, result)) {
        Utf16IniFile ini(iniPath_);
        front::AddRecent(ini, Utf8FromWide(image));
        // Rebuilt at once, so the new entry is in the history the next time it is shown.
        BuildRecentMenu();
    }
    running_ = false;
    // Once the emulator has returned, the launcher comes back and is brought to the front.
    ShowWindow(window_, SW_SHOWNORMAL);
    SetForegroundWindow(window_);
}

void LauncherWindow::BIOS2Click() {
    openDialog2_.Execute(window_);
    if (FileExists(openDialog2_.FileName)) {
        // Only an existing file changes the BIOS choice, but ShowOptions and the write run either
        // way, so a cancelled dialog stores the options unchanged.
        front::ChooseBios(options_, Utf8FromWide(openDialog2_.FileName));
    }
    ShowOptions();
    WriteSettingsToRegistry();
}

void LauncherWindow::A1Click() {
    ShowMessage(window_, front::kAboutCaption, std::string(front::kAboutCredit) + "\n" + front::kKeyLegend,
                MB_OK);
}

void LauncherWindow::ClearHistoryClick() {
    Utf16IniFile ini(iniPath_);
    front::ClearRecent(ini);
    BuildRecentMenu();
}

void LauncherWindow::ReadSettingsFromRegistry() {
    front::ReadOptions(*OpenUserRegistrySettings(), options_);
}

void LauncherWindow::WriteSettingsToRegistry() {
    front::WriteOptions(*OpenUserRegistrySettings(), options_);
}

void LauncherWindow::SaveLastDir() {
    Utf16IniFile ini(iniPath_);
    const std::wstring& chosen = openDialog1_.FileName;
    // With no game chosen yet, the launcher's own folder is stored; otherwise it is the folder of
    // the chosen file, made absolute.
    front::WriteLastDir(ini, chosen.empty() ? Utf8FromWide(exeDir_)
                                            : front::FolderOf(Utf8FromWide(FullPath(chosen))));
}

void LauncherWindow::BuildRecentMenu() {
    // Deleting position 0 until none is left removes every item, including the separator and the
    // clear item from the last build.
    while (GetMenuItemCount(historyMenu_) > 0) {
        DeleteMenu(historyMenu_, 0, MF_BYPOSITION);
    }
    recentItems_.clear();
    const Utf16IniFile ini(iniPath_);
    for (const std::string& entry : front::ReadRecentList(ini)) {
        const std::wstring path = WideFromUtf8(entry);
        const UINT state = FileExists(path) ? MF_ENABLED : MF_GRAYED; // a file that is gone is greyed
        // The id is IDM_RECENT_FIRST plus the entry's index, taken before push_back, so the first
        // entry gets IDM_RECENT_FIRST + 0 and DoRecent gets index 0.
        AppendMenuW(historyMenu_, MF_STRING | state, IDM_RECENT_FIRST + recentItems_.size(),
                    HistoryCaption(path).c_str());
        recentItems_.push_back(path);
    }
    // An empty history gets neither the separator nor the clear item, so the pop-up stays empty.
    if (recentItems_.empty()) {
        return;
    }
    AppendMenuW(historyMenu_, MF_SEPARATOR, 0, nullptr);
    AppendMenuW(historyMenu_, MF_STRING, IDM_CLEAR_HISTORY, Tr(front::kClearHistoryCaption).c_str());
}

void LauncherWindow::ShowOptions() {
    SetTicked(menu_, IDM_BIOS1, options_.useExternalBios);
    SetTicked(menu_, IDM_BIOS3, options_.bootFromBios);
    // Booting through the BIOS needs one.
    EnableMenuItem(menu_, IDM_BIOS3,
                   MF_BYCOMMAND | (front::BootFromBiosOffered(options_) ? MF_ENABLED : MF_GRAYED));
    SetText(menu_, IDM_BIOSFILE, false, Tr(front::BiosChoiceCaption(options_.biosPath)));
    for (std::size_t i = 0; i < front::kSaveMethodItems.size(); ++i) {
        // Each save-method item is found by its command id and then ticked by position, so exactly
        // the item matching saveMethod is ticked.
        SetTickedAt(saveMethodMenu_, PositionOf(saveMethodMenu_, IDM_SAVE_METHOD_FIRST + i),
                    options_.saveMethod == i);
    }
    for (std::size_t i = 0; i < std::size(kFlashParts); ++i) {
        // Part i is taken to be at position i of the Flash part pop-up and is ticked only when it
        // equals flashPart.
        SetTickedAt(flashPartMenu_, static_cast<int>(i), options_.flashPart == i);
    }
}

// Records each caption's menu, position and Chinese source text once, recursively, so that
// ShowCaptions always translates from the source and never from a caption already translated.
void LauncherWindow::CollectCaptions(HMENU menu) {
    const int count = GetMenuItemCount(menu);
    for (int position = 0; position < count; ++position) {
        MENUITEMINFOW info{};
        info.cbSize = sizeof info;
        info.fMask = MIIM_ID | MIIM_SUBMENU | MIIM_FTYPE;
        // Separators, and items whose information cannot be read, are skipped.
        if (!GetMenuItemInfoW(menu, position, TRUE, &info) || (info.fType & MFT_SEPARATOR)) {
            continue;
        }
        // The language items are bilingual, and the BIOS item's caption is made by ShowOptions.
        if (info.wID != IDM_LANGUAGE && info.wID != IDM_BIOSFILE) {
            captionSources_.push_back({menu, position, Utf8FromWide(TextOf(menu, position, true))});
        }
        // The language sub-menu is not entered; its items keep their captions in both languages.
        if (info.hSubMenu != nullptr && info.hSubMenu != languageMenu_) {
            CollectCaptions(info.hSubMenu);
        }
    }
}

void LauncherWindow::ShowCaptions() {
    for (const CaptionSource& source : captionSources_) {
        // Text after a tab is a shortcut and is kept as it is: "X\tCtrl+O" translates only "X".
        // With no tab, substr(0, npos) takes the whole text and the shortcut is empty.
        const std::size_t tab = source.text.find('\t');
        const std::string shortcut = tab == std::string::npos ? std::string() : source.text.substr(tab);
        SetText(source.menu, source.position, true, Tr(source.text.substr(0, tab)) + WideFromUtf8(shortcut));
    }
    // The language items are at position 0 (Chinese) and position 1 (English).
    SetTickedAt(languageMenu_, 0, !EnglishChosen());
    SetTickedAt(languageMenu_, 1, EnglishChosen());
    // With a window, the menu bar is redrawn and the client area repainted, so the hint drawn by
    // Paint changes language as well.
    if (window_ != nullptr) {
        DrawMenuBar(window_);
        InvalidateRect(window_, nullptr, FALSE);
    }
}

// Stored at once and shown at once; the emulator reads the same choice.
void LauncherWindow::ChooseLanguage(bool english) {
    StoreLanguageChoice(*OpenUserRegistrySettings(), english);
    ShowCaptions();
    // The history is rebuilt because its clear item's caption goes through Tr, and ShowOptions
    // renews the BIOS file caption the same way.
    BuildRecentMenu();
    ShowOptions();
}

void LauncherWindow::Paint() {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window_, &paint);
    RECT client;
    GetClientRect(window_, &client);
    // A dark gradient from top to bottom, in bands.
    constexpr int kBands = 32;
    for (int band = 0; band < kBands; ++band) {
        // Each channel runs linearly from the top colour at band 0 to the bottom colour at band
        // 31. Red at band 16 is 0x2b - 21*16/31 = 43 - 10 = 33.
        const int red = 0x2b - (0x2b - 0x16) * band / (kBands - 1);
        const int green = 0x34 - (0x34 - 0x1b) * band / (kBands - 1);
        const int blue = 0x40 - (0x40 - 0x22) * band / (kBands - 1);
        // Multiplying before dividing makes each strip start where the last one ended, and band 31
        // ends exactly at client.bottom, so no row is left unpainted.
        RECT strip{0, client.bottom * band / kBands, client.right, client.bottom * (band + 1) / kBands};
        HBRUSH brush = CreateSolidBrush(RGB(red, green, blue));
        FillRect(dc, &strip, brush);
        DeleteObject(brush);
    }
    if (titleFont_ == nullptr) {
        // A negative height asks for a character height of 34 logical units, not a cell height.
        titleFont_ =
            CreateFontW(-34, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                        CLIP_DEFAULT_PRECIS, CLEARTYPE_QUALITY, DEFAULT_PITCH, L"Tahoma");
        // The menu's own font shows Chinese and Latin side by side wherever the system links fonts.
        NONCLIENTMETRICSW metrics{};
        metrics.cbSize = sizeof metrics;
        SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
        // Only the size changes; the face stays the menu's own, at a character height of 14.
        metrics.lfMenuFont.lfHeight = -14;
        hintFont_ = CreateFontIndirectW(&metrics.lfMenuFont);
    }
    SetBkMode(dc, TRANSPARENT);
    const int middle = client.bottom / 2;
    // The title is bottom-aligned in a band ending 4 pixels below the middle, and the hint starts
    // 10 pixels below it, so the two lines stay apart at any client height.
    RECT title{0, middle - 40, client.right, middle + 4};
    SelectObject(dc, titleFont_);
    SetTextColor(dc, RGB(0xe6, 0xed, 0xf3));
    DrawTextW(dc, WideFromUtf8(front::kWindowCaption).c_str(), -1, &title,
              DT_CENTER | DT_BOTTOM | DT_SINGLELINE);
    RECT hint{0, middle + 10, client.right, middle + 34};
    SelectObject(dc, hintFont_);
    SetTextColor(dc, RGB(0x8b, 0x94, 0x9e));
    DrawTextW(dc, Tr(front::kWindowHint).c_str(), -1, &hint, DT_CENTER | DT_TOP | DT_SINGLELINE);
    EndPaint(window_, &paint);
}
