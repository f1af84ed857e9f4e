// wWinMain: command line, log, window, then the shared order of events from the configuration
// on. Exit codes: 0 when the window cannot be created or after a normal run, 255 when start-up
// fails.
#include "core/machine_state.h"
#include "host_common/command_line.h"
#include "host_common/emulator_start.h"
#include "host_common/program_info.h"
#include "host_common/window_texts.h"
#include "win32/configuration.h"
#include "win32/device_window.h"
#include "win32/main_window.h"
#include "win32/resource_ids.h"
#include "win32/self_check.h"
#include "win32/texts.h"
#include "win32/wide_text.h"

#include <windows.h>

#include <cstdio>

namespace {

// The caption and the class name as the resource script has them (strings 103 and 109).
void LoadResourceStrings(HINSTANCE instance) {
    auto load = [instance](UINT id, char* target, size_t size) {
        const wchar_t* text = nullptr;
        int length = LoadStringW(instance, id, reinterpret_cast<LPWSTR>(&text), 0); // read-only, in place
        if (length > 0) {
            std::snprintf(target, size, "%s", Utf8(std::wstring(text, static_cast<size_t>(length))).c_str());
        }
    };
    load(IDS_APP_TITLE, Machine.WindowTitle, sizeof(Machine.WindowTitle));
    load(IDC_PALIMAR_WIN32, Machine.WindowClassName, sizeof(Machine.WindowClassName));
}

// A program without a console prints into the console it was started from, if any.
void UseParentConsole() {
    HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
    if ((output == nullptr || output == INVALID_HANDLE_VALUE) && AttachConsole(ATTACH_PARENT_PROCESS)) {
        std::freopen("CONOUT$", "w", stdout);
    }
}

} // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR commandLine, int showState) {
    // The command line is one path, quotes around it removed; RomPath keeps the UTF-8 form.
    std::string line = Utf8(commandLine ? commandLine : L"");
    // Only a lone option asks for information: anything else is the path of a game.
    if (line == "--help" || line == "--version") {
        UseParentConsole();
        return AnswerInformationRequest({line}, kAppTitle, kEmulatorUsage).value_or(0);
    }
    Machine.RomPath = RomPathFromCommandLine(line);
    LoadWindowStrings();
    LoadResourceStrings(instance);

    UseLanguage(StoredLanguage());
    u32 selfCheck = SelfCheckFrames();
    MainWindow window;
    if (!window.Create(instance, showState, selfCheck == 0)) {
        return 0;
    }
    SetDeviceWindow(window.Handle());
    window.ShowTitle();
    window.StopAfter(selfCheck);
    return RunEmulator(!line.empty(), ReadConfigurationAndBios, window);
}
