// The launch of the emulator.
#include "process_launch.h"

#include "common/launch_rules.h"

#include <windows.h>

std::optional<std::wstring> EmulatorCommandLineFor(const std::wstring& emulator, const std::wstring& image) {
    return front::EmulatorCommandLine(emulator, image, kLongestCommandLine);
}

int RunAndWait(const std::wstring& emulator, const std::wstring& commandLine, const std::wstring& folder) {
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_SHOWNORMAL;
    PROCESS_INFORMATION process{};
    std::wstring writable = commandLine; // CreateProcessW may write into it
    // The program is named as well as quoted on the command line, so that no other file is
    // searched for under a part of its path.
    if (!CreateProcessW(emulator.c_str(), writable.data(), nullptr, nullptr, FALSE, NORMAL_PRIORITY_CLASS,
                        nullptr, folder.c_str(), &startup, &process)) {
        return front::kLaunchFailed;
    }
    CloseHandle(process.hThread);
    std::optional<WPARAM> quit;
    for (;;) {
        const DWORD woken = MsgWaitForMultipleObjects(1, &process.hProcess, FALSE, INFINITE, QS_ALLINPUT);
        if (woken != WAIT_OBJECT_0 + 1) {
            break; // the emulator ended (or the wait failed: nothing left to wait for)
        }
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            if (message.message == WM_QUIT) {
                quit = message.wParam;
                continue;
            }
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
    DWORD exitCode = 0;
    const bool known = GetExitCodeProcess(process.hProcess, &exitCode) && exitCode != STILL_ACTIVE;
    CloseHandle(process.hProcess);
    if (quit) {
        PostQuitMessage(static_cast<int>(*quit));
    }
    return known ? static_cast<int>(exitCode) : front::kLaunchFailed;
}
