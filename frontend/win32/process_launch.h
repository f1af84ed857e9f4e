// Starting the emulator as a child process and waiting for it while the launcher's own messages
// are still answered.
#pragma once

#include <optional>
#include <string>

// The longest command line CreateProcessW takes, without its terminator.
inline constexpr std::size_t kLongestCommandLine = 32766;

// The emulator's command line for image (both full paths); nothing when it would be too long.
std::optional<std::wstring> EmulatorCommandLineFor(const std::wstring& emulator, const std::wstring& image);

// Starts emulator with commandLine in folder and waits for it to end, dispatching the messages of
// this thread meanwhile (a WM_QUIT is kept and posted again afterwards). Returns its exit code,
// or -1 when it could not be started.
int RunAndWait(const std::wstring& emulator, const std::wstring& commandLine, const std::wstring& folder);
