// The launch of the (stand-in) emulator through CreateProcessW: the game's path arrives whole,
// whatever it holds, in the launcher's folder; the exit code comes back; the launcher's messages
// are answered during the wait.
#include "common/launch_rules.h"
#include "process_launch.h"
#include "wide_text.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

namespace {

std::wstring Unique(const wchar_t* stem) {
    static int count = 0;
    wchar_t temp[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, temp);
    return std::wstring(temp) + stem + std::to_wstring(GetCurrentProcessId()) + L"-" +
           std::to_wstring(++count);
}

// A launcher's folder (Chinese, with spaces) holding the stand-in as the emulator.
class LaunchFolder : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = Unique(L"前端 'dir' ") + L"\\";
        CreateDirectoryW(folder_.c_str(), nullptr);
        emulator_ = folder_ + WideFromUtf8(front::kEmulatorFileName);
        ASSERT_TRUE(CopyFileW(WideFromUtf8(PALIMAR_FRONT_STAND_IN).c_str(), emulator_.c_str(), FALSE));
        record_ = folder_ + L"record.txt";
        SetEnvironmentVariableW(L"PALIMAR_STAND_IN_RECORD", record_.c_str());
    }
    void TearDown() override {
        for (const wchar_t* name :
             {L"PALIMAR_STAND_IN_RECORD", L"PALIMAR_STAND_IN_EXIT", L"PALIMAR_STAND_IN_HOLD"}) {
            SetEnvironmentVariableW(name, nullptr);
        }
        DeleteFileW(record_.c_str());
        DeleteFileW(emulator_.c_str());
        RemoveDirectoryW(folder_.c_str());
    }

    int Launch(const std::wstring& game) {
        const std::optional<std::wstring> line = EmulatorCommandLineFor(emulator_, game);
        return line ? RunAndWait(emulator_, *line, folder_) : front::kLaunchFailed;
    }

    // The lines the stand-in wrote: its command line, the game's path taken from it, its folder.
    std::vector<std::string> Record() const {
        std::ifstream file(std::filesystem::path(record_), std::ios::binary);
        std::vector<std::string> lines;
        for (std::string line; std::getline(file, line);) {
            lines.push_back(line);
        }
        return lines;
    }

    std::wstring folder_;
    std::wstring emulator_;
    std::wstring record_;
};

TEST_F(LaunchFolder, GamePathArrivesWholeInTheLaunchersFolder) {
    const std::wstring games[] = {L"C:\\games\\x.gba",
                                  L"C:\\my games\\a  b.gba",
                                  L"C:\\游戏\\口袋 妖怪 (中文版).gba",
                                  L"C:\\trailing backslash\\",
                                  L"C:\\two backslashes\\\\",
                                  L"C:\\q\\\"quoted\" 'single'.gba",
                                  L"C:\\ends in a quote\\x.gba\"",
                                  L"C:\\a & b | c ^ %PATH% !x!.gba"};
    for (const std::wstring& game : games) {
        DeleteFileW(record_.c_str());
        ASSERT_EQ(Launch(game), 0);
        const std::vector<std::string> record = Record();
        ASSERT_EQ(record.size(), 3u) << Utf8FromWide(game);
        EXPECT_EQ(record[0], "\"" + Utf8FromWide(game) + "\"");
        EXPECT_EQ(record[1], Utf8FromWide(game));
        EXPECT_EQ(record[2] + "\\", Utf8FromWide(folder_));
    }
}

TEST_F(LaunchFolder, ExitCodeComesBackAndFailuresGiveMinusOne) {
    SetEnvironmentVariableW(L"PALIMAR_STAND_IN_EXIT", L"255");
    EXPECT_EQ(Launch(L"C:\\x.gba"), front::kEmulatorStartUpFailed);
    SetEnvironmentVariableW(L"PALIMAR_STAND_IN_EXIT", L"7");
    EXPECT_EQ(Launch(L"C:\\x.gba"), 7);

    DeleteFileW(emulator_.c_str());
    EXPECT_EQ(Launch(L"C:\\x.gba"), front::kLaunchFailed);
    EXPECT_FALSE(EmulatorCommandLineFor(emulator_, std::wstring(kLongestCommandLine, L'x')));
}

// The stand-in holds until the hold file is gone, and only a timer message of this thread
// removes it: the launch returns only when messages are answered during the wait.
int timerTicks = 0;
std::wstring holdFile;

LRESULT CALLBACK CountTimers(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_TIMER && ++timerTicks == 3) {
        DeleteFileW(holdFile.c_str());
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

TEST_F(LaunchFolder, MessagesAreAnsweredWhileTheEmulatorRuns) {
    holdFile = folder_ + L"hold";
    std::ofstream(std::filesystem::path(holdFile)) << "hold";
    SetEnvironmentVariableW(L"PALIMAR_STAND_IN_HOLD", holdFile.c_str());
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = CountTimers;
    windowClass.lpszClassName = L"LaunchTestTimer";
    RegisterClassW(&windowClass);
    HWND window =
        CreateWindowW(L"LaunchTestTimer", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
    ASSERT_NE(window, nullptr);
    SetTimer(window, 1, 30, nullptr);
    const DWORD start = GetTickCount();
    EXPECT_EQ(Launch(L"C:\\x.gba"), 0);
    EXPECT_GE(timerTicks, 3);
    EXPECT_LT(GetTickCount() - start, 30000u); // not the stand-in's own time limit
    KillTimer(window, 1);
    DestroyWindow(window);

    // A quit request during the wait is kept for the message loop.
    PostQuitMessage(5);
    EXPECT_EQ(Launch(L"C:\\x.gba"), 0);
    MSG message;
    ASSERT_TRUE(PeekMessageW(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(message.wParam, 5u);
}

} // namespace
