// Stands in for Palimar_Win32.exe in the launcher's tests: a windowed program that writes, UTF-8,
// one per line, the command line WinMain was given, the game's path the emulator takes from it,
// and its working folder, to the file named by PALIMAR_STAND_IN_RECORD. It then waits while the
// file named by PALIMAR_STAND_IN_HOLD exists (at most a minute), and exits with
// PALIMAR_STAND_IN_EXIT (default 0).
#include "host_common/command_line.h"

#include <windows.h>

#include <cstdlib>
#include <string>

namespace {

std::string Utf8(const std::wstring& wide) {
    std::string utf8(WideCharToMultiByte(CP_UTF8, 0, wide.c_str(), -1, nullptr, 0, nullptr, nullptr), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.c_str(), -1, utf8.data(), static_cast<int>(utf8.size()), nullptr,
                        nullptr);
    utf8.pop_back(); // the terminator
    return utf8;
}

void Append(HANDLE file, const std::string& line) {
    DWORD written = 0;
    const std::string text = line + "\n";
    WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
}

} // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR commandLine, int) {
    const wchar_t* record = _wgetenv(L"PALIMAR_STAND_IN_RECORD");
    if (record != nullptr) {
        HANDLE file =
            CreateFileW(record, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
        wchar_t folder[MAX_PATH] = {};
        GetCurrentDirectoryW(MAX_PATH, folder);
        Append(file, Utf8(commandLine));
        Append(file, RomPathFromCommandLine(Utf8(commandLine)));
        Append(file, Utf8(folder));
        CloseHandle(file);
    }
    if (const wchar_t* hold = _wgetenv(L"PALIMAR_STAND_IN_HOLD")) {
        for (int waited = 0; waited < 60000 && GetFileAttributesW(hold) != INVALID_FILE_ATTRIBUTES;
             waited += 50) {
            Sleep(50);
        }
    }
    const wchar_t* exitCode = _wgetenv(L"PALIMAR_STAND_IN_EXIT");
    return exitCode != nullptr ? _wtoi(exitCode) : 0;
}
