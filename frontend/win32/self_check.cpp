// The self-check.
#include "self_check.h"

#include "backup/flash_parts.h"
#include "common/file_filters.h"
#include "common/front_texts.h"
#include "common/launch_rules.h"
#include "common/launcher_options.h"
#include "common/recent_history.h"
#include "host_common/command_line.h"
#include "host_common/registry_settings.h"
#include "host_common/settings_names.h"
#include "i18n/english_texts.h"
#include "main_window.h"
#include "menu_items.h"
#include "process_launch.h"
#include "resource_ids.h"
#include "utf16_ini_file.h"
#include "wide_text.h"

#include <cstdio>
#include <string>

namespace {

// Returns ok unchanged so that callers can combine each result with &=.
bool Report(const char* what, bool ok) {
    std::printf("self-check: %s %s\n", what, ok ? "ok" : "FAILED");
    std::fflush(stdout);
    return ok;
}

// What the C runtime gives WinMain as its command line: the text after the program's name (quoted
// or not) and the blanks after it.
std::wstring CommandLineTail(const std::wstring& line) {
    // A quoted name ends at its closing quote, or runs to the end when there is none, which leaves
    // an empty tail; an unquoted name ends at the first blank or control character. For example,
    // "\"C:\\a b\\e.exe\" \"x.gba\"" gives "\"x.gba\"".
    std::size_t i = 0;
    if (!line.empty() && line[0] == L'"') {
        const std::size_t close = line.find(L'"', 1);
        i = close == std::wstring::npos ? line.size() : close + 1;
    } else {
        while (i < line.size() && line[i] > L' ') {
            ++i;
        }
    }
    while (i < line.size() && (line[i] == L' ' || line[i] == L'\t')) {
        ++i;
    }
    return line.substr(i);
}

bool MenuIsComplete(const LauncherWindow& launcher) {
    const UINT designed[] = {IDM_O2,       IDM_L1,        IDM_S1,       IDM_P1,         IDM_R1,
                             IDM_C2,       IDM_X1,        IDM_BIOS1,    IDM_BIOS3,      IDM_BIOS2,
                             IDM_BIOSFILE, IDM_N10,       IDM_SRAM64K1, IDM_FLASH512K1, IDM_FLASH1M1,
                             IDM_EEPROM41, IDM_EEPROM641, IDM_C1,       IDM_T1,         IDM_A1};
    HMENU menu = launcher.Menu();
    // The menu bar must have exactly five items.
    bool ok = GetMenuItemCount(menu) == 5;
    for (UINT id : designed) {
        ok = ok && GetMenuState(menu, id, MF_BYCOMMAND) != static_cast<UINT>(-1);
    }
    // GetMenuItemCount gives -1 for a null menu, so a missing Flash sub-menu fails this as well as
    // a wrong count of parts.
    ok = ok && GetMenuItemCount(FindSubMenu(menu, IDM_N11)) == static_cast<int>(std::size(kFlashParts));
    ok = ok && FindSubMenu(menu, IDM_N4) != nullptr;
    // rfind at position 0 tests that the caption starts with the prefix.
    ok = ok && CaptionOf(menu, IDM_BIOSFILE).rfind(WideFromUtf8(front::kCurrentBiosPrefix), 0) == 0;
    RECT client{};
    GetClientRect(launcher.Window(), &client);
    // The client area must match the designed size exactly.
    return ok && client.right == front::kClientWidth && client.bottom == front::kClientHeight;
}

// Every caption and message of the launcher has its English.
bool EverythingHasEnglish(const LauncherWindow& launcher) {
    std::vector<std::string> texts{front::kWindowHint,
                                   front::kClearHistoryCaption,
                                   front::BiosChoiceCaption(""),
                                   front::BiosChoiceCaption("gba.bios"),
                                   front::kAboutCaption,
                                   std::string(front::kAboutCredit) + "\n" + front::kKeyLegend,
                                   front::kMissingGameCaption,
                                   front::kMissingGameText + std::string("C:\\x.gba"),
                                   front::FilterText(front::kGameFilters),
                                   front::FilterText(front::kBiosFilters)};
    for (const LauncherWindow::CaptionSource& caption : launcher.Captions()) {
        // The shortcut after the tab is dropped; only the caption is looked up.
        texts.push_back(caption.text.substr(0, caption.text.find('\t')));
    }
    // The count guards against passing with an empty or short list of captions.
    bool ok = texts.size() > 40;
    for (const std::string& text : texts) {
        if (!language::HasEnglish(text)) {
            std::printf("self-check: no English for \"%s\"\n", text.c_str());
            ok = false;
        }
    }
    return ok;
}

// A history entry with a Chinese path survives the file, which is UTF-16 with its mark.
bool IniKeepsChinesePaths() {
    wchar_t temp[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, temp);
    const std::wstring folder =
        std::wstring(temp) + L"palimar-self-check-" + std::to_wstring(GetCurrentProcessId());
    CreateDirectoryW(folder.c_str(), nullptr);
    const std::wstring path = folder + L"\\settings.ini";
    const std::string game = "C:\\游戏 目录\\口袋 妖怪.gba";
    bool ok = false;
    {
        // The inner block ends the Utf16IniFile's lifetime before the file is opened directly
        // below.
        Utf16IniFile ini(path);
        front::AddRecent(ini, game);
        ok = front::ReadRecentList(ini) == std::vector<std::string>{game};
    }
    HANDLE file =
        CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    unsigned char mark[2] = {};
    DWORD read = 0;
    if (file != INVALID_HANDLE_VALUE) {
        ReadFile(file, mark, sizeof mark, &read, nullptr);
        CloseHandle(file);
    }
    DeleteFileW(path.c_str());
    RemoveDirectoryW(folder.c_str());
    // FF FE is the UTF-16 little-endian byte order mark.
    return ok && read == 2 && mark[0] == 0xFF && mark[1] == 0xFE;
}

// What the emulator takes from the command line is the path, whatever it holds.
bool CommandLineRoundTrips(const std::wstring& exeDir) {
    // Spaces, Chinese text, a trailing backslash and embedded quotes each test the quoting.
    const std::wstring paths[] = {L"C:\\games\\x.gba", L"C:\\my games\\a b.gba", L"C:\\游戏\\口袋 妖怪.gba",
                                  L"\\\\server\\share\\trailing\\", L"C:\\q\"uote\\x.gba\""};
    const std::wstring emulator = exeDir + WideFromUtf8(front::kEmulatorFileName);
    for (const std::wstring& path : paths) {
        const std::optional<std::wstring> line = EmulatorCommandLineFor(emulator, path);
        // Each path must come back unchanged after building the line, cutting off the program part
        // as the C runtime does, and parsing it. The comparison is in UTF-8.
        if (!line || RomPathFromCommandLine(Utf8FromWide(CommandLineTail(*line))) != Utf8FromWide(path)) {
            return false;
        }
    }
    // A path already as long as the limit cannot fit once the emulator and quotes are added, so
    // nothing must be returned.
    return !EmulatorCommandLineFor(emulator, std::wstring(kLongestCommandLine, L'x'));
}

} // namespace

int RunSelfCheck(HINSTANCE instance, const std::wstring& exeDir) {
    bool ok = true;
    {
        LauncherWindow launcher(exeDir);
        const bool created = launcher.Create(instance, false);
        ok &= Report("window and menu", created && MenuIsComplete(launcher));
        ok &= Report("translations", created && EverythingHasEnglish(launcher));
        if (created) {
            DestroyWindow(launcher.Window()); // writes the options, as closing the launcher does
        }
    }
    const std::unique_ptr<SettingsStore> registry = OpenUserRegistrySettings();
    // This runs after the window was destroyed above, so it sees the options as written then.
    ok &= Report("registry", registry->Number(settings::kSaveMethod).has_value() &&
                                 registry->Text(settings::kBios).has_value());
    ok &= Report("settings.ini", IniKeepsChinesePaths());
    ok &= Report("command line", CommandLineRoundTrips(exeDir));
    const std::wstring emulator = exeDir + WideFromUtf8(front::kEmulatorFileName);
    // Whether the emulator is present is printed but does not affect the result.
    std::printf("self-check: emulator %s\n",
                GetFileAttributesW(emulator.c_str()) != INVALID_FILE_ATTRIBUTES ? "found" : "not found");
    std::printf("self-check: %s\n", ok ? "ok" : "FAILED");
    // The process exit code: 0 when every check passed, 1 otherwise.
    return ok ? 0 : 1;
}
