// Menu 109 of the emulator window: the commands of its items and accelerators, and the
// items' states (enabled while a game runs, checked for the current choices, the recent list).
#include "core/machine_state.h"
#include "host_common/game_session.h"
#include "host_common/wide_text.h"
#include "win32/main_window.h"
#include "win32/resource_ids.h"
#include "win32/texts.h"
#include "win32/translated_windows.h"

#include <algorithm>
#include <iterator>

namespace {

// Matches the id ranges in resource_ids.h: slot n has id first + n - 1.
constexpr u32 kSlots = 9;
// File menu: the positions of the recent list and the state sub-menus.
constexpr int kRecentPosition = 1;
// Places in the File menu of the resource script; reordering that menu means changing these.
constexpr int kLoadPosition = 3;
constexpr int kSavePosition = 4;
// Items besides the slots that act on the running game: greyed while none runs, and ignored
// then (their accelerators still arrive).
constexpr UINT kGameCommands[] = {IDM_SCREENSHOT, IDM_PAUSE, IDM_RESET, IDM_FAST_FORWARD};

// Half-open range: with first 40101, ids 40101 to 40109 match and 40110 does not.
bool IsSlotCommand(u32 id, u32 first) {
    return id >= first && id < first + kSlots;
}

// The ids listed here are the ones Command drops while no game runs.
bool NeedsGame(u32 id) {
    return IsSlotCommand(id, IDM_LOAD_STATE) || IsSlotCommand(id, IDM_SAVE_STATE) ||
           std::find(std::begin(kGameCommands), std::end(kGameCommands), id) != std::end(kGameCommands);
}

// Menu texts name files with '&' as "&&", so no letter becomes a mnemonic.
std::wstring MenuText(const std::string& path) {
    std::wstring text;
    // For example "A&B.gba" becomes "A&&B.gba", which the menu shows with a single ampersand.
    for (wchar_t c : WideFromUtf8(path)) {
        text += c;
        if (c == L'&') {
            text += L'&';
        }
    }
    return text;
}

void Check(HMENU menu, UINT id, bool on) {
    CheckMenuItem(menu, id, MF_BYCOMMAND | (on ? MF_CHECKED : MF_UNCHECKED));
}

void Enable(HMENU menu, UINT id, bool on) {
    EnableMenuItem(menu, id, MF_BYCOMMAND | (on ? MF_ENABLED : MF_GRAYED));
}

// The slot items of the load and save sub-menus: "状态 1" with F1 or Shift+F1.
void FillSlotMenu(HMENU menu, UINT firstId, const wchar_t* modifier) {
    DeleteMenu(menu, 0, MF_BYPOSITION); // the resource's placeholder
    for (u32 slot = 1; slot <= kSlots; ++slot) {
        // Save slot 3 reads as the translated caption with 3 filled in, a tab, then "Shift+F3";
        // after the tab the shortcut stays out of later translation.
        std::wstring text = Fill(Caption("状态 %1"), {std::to_wstring(slot)}) + L"\t" + modifier + L"F" +
                            std::to_wstring(slot);
        AppendMenuW(menu, MF_STRING, firstId + slot - 1, text.c_str());
    }
}

// Menu 109 in the current language, with the slot items filled in.
HMENU LoadTranslatedMenu() {
    // Each call loads a fresh copy of the resource menu; the caller owns it and must destroy the
    // one it replaces.
    HMENU menu = LoadMenuW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDC_PALIMAR_WIN32));
    HMENU file = GetSubMenu(menu, 0);
    FillSlotMenu(GetSubMenu(file, kLoadPosition), IDM_LOAD_STATE, L"");
    FillSlotMenu(GetSubMenu(file, kSavePosition), IDM_SAVE_STATE, L"Shift+");
    TranslateMenu(menu);
    return menu;
}

} // namespace

// Returns true for each id it knows, even one ignored because no game runs, and false for any
// other id.
bool MainWindow::Command(u32 id) {
    if (NeedsGame(id) && !GameRunning()) {
        return true;
    }
    // Slot from id: 40104 - 40101 + 1 gives slot 4.
    if (IsSlotCommand(id, IDM_LOAD_STATE)) {
        commands.LoadSlot(id - IDM_LOAD_STATE + 1);
        return true;
    }
    if (IsSlotCommand(id, IDM_SAVE_STATE)) {
        commands.SaveSlot(id - IDM_SAVE_STATE + 1);
        return true;
    }
    // Limits and volume steps map by position in their tables: IDM_FAST_LIMIT + 1 picks the second
    // limit.
    if (id >= IDM_FAST_LIMIT && id < IDM_FAST_LIMIT + std::size(kFastForwardLimits)) {
        commands.SetFastForwardLimit(kFastForwardLimits[id - IDM_FAST_LIMIT]);
        CommandsChanged();
        return true;
    }
    // Scale ids give 1x to 4x: 40143 - 40141 + 1 gives 3.
    if (id >= IDM_SCALE && id < IDM_SCALE + 4) {
        commands.SetScale(id - IDM_SCALE + 1);
        CommandsChanged();
        return true;
    }
    if (id >= IDM_VOLUME && id < IDM_VOLUME + std::size(kVolumeSteps)) {
        // Only the level changes; the current mute state is passed back as it is.
        commands.SetVolume(kVolumeSteps[id - IDM_VOLUME], commands.Muted());
        return true;
    }
    // An id past the current list, such as 40205 with three recent games, does nothing.
    if (id >= IDM_RECENT && id < IDM_RECENT + kMaxRecentGames) {
        size_t index = id - IDM_RECENT;
        if (index < commands.Recent().size()) {
            std::string path = commands.Recent()[index]; // the list changes when the game opens
            commands.OpenGame(path);
        }
        return true;
    }
    switch (id) {
    case IDM_OPENROM: {
        std::string path = AskForGame();
        // An empty path opens nothing.
        if (!path.empty()) {
            commands.OpenGame(path);
        }
        return true;
    }
    case IDM_EXIT:
        SendMessageW(window, WM_CLOSE, 0, 0); // asks first when a save could not be written
        return true;
    case IDM_ABOUT:
        ShowAbout();
        return true;
    case IDM_SCREENSHOT:
        commands.Screenshot();
        return true;
    case IDM_PAUSE:
        // Toggles the player's own pause, PausedByPlayer, rather than the Paused query.
        commands.SetPaused(!commands.PausedByPlayer());
        return true;
    case IDM_PAUSE_ON_FOCUS_LOSS:
        commands.SetPauseOnFocusLoss(!commands.PauseOnFocusLoss());
        CommandsChanged();
        return true;
    case IDM_RESET:
        commands.Reset();
        return true;
    case IDM_FAST_FORWARD:
        commands.SetFastForwardToggled(!commands.FastForwardToggled());
        CommandsChanged();
        return true;
    case IDM_FULL_SCREEN:
        ShowFullScreen(!fullScreen);
        return true;
    case IDM_INTEGER_SCALING:
        commands.SetIntegerScaling(!commands.IntegerScaling());
        CommandsChanged();
        return true;
    case IDM_MUTE:
        commands.SetVolume(commands.Volume(), !commands.Muted());
        return true;
    case IDM_KEY_SETTINGS:
        ShowKeySettings();
        return true;
    case IDM_LANGUAGE_CHINESE:
    case IDM_LANGUAGE_ENGLISH:
        // Both language items share this branch; any id but the English one picks Chinese.
        ChooseLanguage(id == IDM_LANGUAGE_ENGLISH ? Language::kEnglish : Language::kChinese);
        return true;
    default:
        return false;
    }
}

void MainWindow::InstallMenu() {
    HMENU menu = LoadTranslatedMenu();
    // In full screen the menu is detached and kept in menuBar, so the old menu comes from there
    // and the new one is stored there instead of being set on the window.
    HMENU old = fullScreen ? menuBar : GetMenu(window);
    if (fullScreen) {
        menuBar = menu; // shown again when full screen ends
    } else {
        SetMenu(window, menu);
    }
    // SetMenu does not destroy the menu it replaces, so the old one is destroyed here.
    if (old) {
        DestroyMenu(old);
    }
    // The new menu arrives in its resource state; this applies the enabled, checked and recent
    // items to it.
    CommandsChanged();
}

void MainWindow::ChooseLanguage(Language language) {
    // Stored, then applied, then the menu rebuilt so its texts come from the new language.
    StoreLanguage(language);
    UseLanguage(language);
    InstallMenu();
}

void MainWindow::CommandsChanged() {
    // Nothing to update before Create makes the window or while it has no menu, as in full screen.
    HMENU menu = window ? GetMenu(window) : nullptr;
    if (!menu) {
        return;
    }
    bool running = GameRunning();
    for (u32 slot = 0; slot < kSlots; ++slot) {
        Enable(menu, IDM_LOAD_STATE + slot, running);
        Enable(menu, IDM_SAVE_STATE + slot, running);
    }
    for (UINT id : kGameCommands) {
        Enable(menu, id, running);
    }
    Check(menu, IDM_PAUSE, commands.PausedByPlayer());
    Check(menu, IDM_PAUSE_ON_FOCUS_LOSS, commands.PauseOnFocusLoss());
    Check(menu, IDM_FAST_FORWARD, commands.FastForwardToggled());
    for (u32 i = 0; i < std::size(kFastForwardLimits); ++i) {
        // Only the limit equal to the current one is checked; if none equals it, no limit item is
        // checked.
        Check(menu, IDM_FAST_LIMIT + i, kFastForwardLimits[i] == commands.FastForwardLimit());
    }
    for (u32 multiple = 1; multiple <= 4; ++multiple) {
        Check(menu, IDM_SCALE + multiple - 1, multiple == commands.Scale());
    }
    Check(menu, IDM_FULL_SCREEN, fullScreen);
    Check(menu, IDM_INTEGER_SCALING, commands.IntegerScaling());
    for (u32 i = 0; i < std::size(kVolumeSteps); ++i) {
        Check(menu, IDM_VOLUME + i, kVolumeSteps[i] == commands.Volume());
    }
    Check(menu, IDM_MUTE, commands.Muted());
    Check(menu, IDM_LANGUAGE_CHINESE, CurrentLanguage() == Language::kChinese);
    Check(menu, IDM_LANGUAGE_ENGLISH, CurrentLanguage() == Language::kEnglish);
    // Rebuilt last, since it replaces the recent sub-menu's items wholesale.
    RebuildRecent();
}

void MainWindow::RebuildRecent() {
    // Reached through CommandsChanged, which has already made sure the window has a menu.
    HMENU file = GetSubMenu(GetMenu(window), 0);
    HMENU recent = GetSubMenu(file, kRecentPosition);
    // Emptied item by item; the sub-menu itself stays in place.
    while (GetMenuItemCount(recent) > 0) {
        DeleteMenu(recent, 0, MF_BYPOSITION);
    }
    const std::vector<std::string>& games = commands.Recent();
    // At most kMaxRecentGames items, ids from 40200 upward with the latest game first, as Command
    // expects.
    for (size_t i = 0; i < games.size() && i < kMaxRecentGames; ++i) {
        AppendMenuW(recent, MF_STRING, IDM_RECENT + i, MenuText(games[i]).c_str());
    }
    // The Recent entry itself is greyed, by its place in File, when the list is empty, so an empty
    // sub-menu cannot be opened.
    EnableMenuItem(file, kRecentPosition, MF_BYPOSITION | (games.empty() ? MF_GRAYED : MF_ENABLED));
}
