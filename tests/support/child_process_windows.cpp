/*
 * Starts a program with CreateProcessW, with its standard output sent into an anonymous pipe and
 * its standard error into a file when one is named, reads the pipe until it ends, then waits for
 * the process and returns its exit code with the output. The program name and each argument are
 * converted from UTF-8 and quoted, so the child's C runtime splits the command line back into the
 * same strings.
 */
#include "support/child_process.h"

#include "host_common/wide_text.h"

#include <windows.h>

namespace {

// One argument as the C runtime splits the command line back: quotes around it, backslashes
// doubled only where they precede a quote.
std::wstring Quote(const std::wstring& argument) {
    std::wstring quoted = L"\"";
    size_t backslashes = 0;
    for (wchar_t c : argument) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        // A run of backslashes is kept as it is unless a quote follows it; then the run is doubled
        // and one more backslash escapes the quote. For example, one backslash followed by a quote
        // becomes 2 * 1 + 1 = 3 backslashes and the quote.
        quoted.append(c == L'"' ? 2 * backslashes + 1 : backslashes, L'\\');
        backslashes = 0;
        quoted += c;
    }
    // Trailing backslashes are doubled because the closing quote comes right after them.
    quoted.append(2 * backslashes, L'\\');
    return quoted + L"\"";
}

} // namespace

ProcessResult RunProgram(const std::string& program, const std::vector<std::string>& args,
                         const std::string& errorFile) {
    ProcessResult result;
    SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    HANDLE readEnd = nullptr;
    HANDLE writeEnd = nullptr;
    if (!CreatePipe(&readEnd, &writeEnd, &inherit, 0)) {
        return result;
    }
    // The read end is not inherited, so the child holds only the write end.
    SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);

    std::wstring application = WideFromUtf8(program);
    std::wstring commandLine = Quote(application);
    for (const std::string& argument : args) {
        commandLine += L" " + Quote(WideFromUtf8(argument));
    }
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = writeEnd;
    HANDLE errors = errorFile.empty()
                        ? INVALID_HANDLE_VALUE
                        : CreateFileW(WideFromUtf8(errorFile).c_str(), GENERIC_WRITE, FILE_SHARE_READ,
                                      &inherit, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    // If the error file could not be opened, the child shares the test's own standard error.
    startup.hStdError = errors != INVALID_HANDLE_VALUE ? errors : GetStdHandle(STD_ERROR_HANDLE);
    PROCESS_INFORMATION process{};
    BOOL started = CreateProcessW(application.c_str(), commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr,
                                  nullptr, &startup, &process);
    // The parent's write end is closed right after the start, so ReadFile stops once the child's
    // copy closes; left open, the loop below would never see the pipe end.
    CloseHandle(writeEnd);
    if (errors != INVALID_HANDLE_VALUE) {
        CloseHandle(errors);
    }
    if (!started) {
        CloseHandle(readEnd);
        return result;
    }
    char buffer[4096];
    DWORD n = 0;
    while (ReadFile(readEnd, buffer, sizeof(buffer), &n, nullptr) && n > 0) {
        result.output.append(buffer, n);
    }
    CloseHandle(readEnd);
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD code = 0;
    // exitCode stays -1 if the code cannot be read.
    if (GetExitCodeProcess(process.hProcess, &code)) {
        result.exitCode = static_cast<int>(code);
    }
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return result;
}
