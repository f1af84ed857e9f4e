// PalimarFront.exe: the launcher. Creates the window and runs until it is closed; a game named on
// the command line is started at once. --self-check tests the launcher's own pieces without a
// user and exits.
#include "common/front_texts.h"
#include "host_common/program_info.h"
#include "main_window.h"
#include "self_check.h"
#include "wide_text.h"

#include <windows.h>

#include <shellapi.h>

#include <string>
#include <vector>

namespace {

constexpr const char* kSelfCheckUsage =
    "  --self-check  tests the launcher's menu, settings files and command line, then exits\n";

// A private message that the window posts to itself, so the game opens from inside the message
// loop once the window exists.
constexpr UINT kOpenCommandLineGame = WM_APP + 1;

std::vector<std::wstring> Arguments() {
    std::vector<std::wstring> arguments;
    int count = 0;
    // argv[0], the program path, is dropped. If the split fails, the result is no arguments; the
    // list is freed with LocalFree as the API requires.
    if (wchar_t** list = CommandLineToArgvW(GetCommandLineW(), &count)) {
        arguments.assign(list + (count > 0 ? 1 : 0), list + count);
        LocalFree(list);
    }
    return arguments;
}

// The folder of this program, ending in a backslash.
std::wstring ProgramFolder() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        // When the path is cut off, the result equals the buffer size. Example: a 300-character
        // path returns 260 in 260 slots, then 300 once the buffer is 520.
        const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length < path.size()) {
            path.resize(length);
            break;
        }
        path.resize(path.size() * 2);
    }
    // With no separator, npos + 1 wraps to 0 and the result is empty.
    return path.substr(0, path.find_last_of(L"\\/") + 1);
}

} // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
    const std::vector<std::wstring> arguments = Arguments();
    std::vector<std::string> narrow;
    for (const std::wstring& argument : arguments) {
        narrow.push_back(Utf8FromWide(argument));
    }
    const std::string usage = std::string(front::kUsage) + kSelfCheckUsage;
    // An information request that is answered ends the program with the code it returns, before
    // the self-check or any window.
    if (std::optional<int> answered = AnswerInformationRequest(narrow, "PalimarFront", usage.c_str())) {
        return *answered;
    }
    // --self-check is recognized only as the first argument.
    if (!arguments.empty() && arguments.front() == L"--self-check") {
        return RunSelfCheck(instance, ProgramFolder());
    }

    LauncherWindow launcher(ProgramFolder());
    if (!launcher.Create(instance, true)) {
        return 1;
    }
    std::wstring game;
    // All arguments are joined with single spaces into one path, so a path with spaces given
    // without quotes still arrives whole.
    for (const std::wstring& argument : arguments) {
        game += (game.empty() ? L"" : L" ") + argument;
    }
    if (!game.empty()) {
        PostMessageW(launcher.Window(), kOpenCommandLineGame, 0, 0);
    }
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        // A message posted to a window carries its handle, so this matches only the launcher's own
        // posting.
        if (message.message == kOpenCommandLineGame && message.hwnd == launcher.Window()) {
            launcher.OpenImage(game);
            continue;
        }
        // A keystroke handled as an accelerator is neither translated nor dispatched.
        if (!TranslateAcceleratorW(launcher.Window(), launcher.Accelerators(), &message)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
    // The loop ends on WM_QUIT, whose wParam is the exit code.
    return static_cast<int>(message.wParam);
}
