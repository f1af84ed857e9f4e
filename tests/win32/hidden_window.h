// A window that is never shown, for the devices' cooperative levels, and a fresh data folder
// for the log they write to.
#pragma once

#include "core/file_access.h"
#include "core/log.h"
#include "win32/device_window.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <windows.h>

class HiddenWindow {
public:
    HiddenWindow() {
        WNDCLASSW windowClass{};
        windowClass.lpfnWndProc = DefWindowProcW;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.lpszClassName = L"PalimarDeviceTest";
        RegisterClassW(&windowClass);
        window = CreateWindowExW(0, L"PalimarDeviceTest", L"device test", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100,
                                 nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
        SetDeviceWindow(window);
    }
    ~HiddenWindow() {
        SetDeviceWindow(nullptr);
        DestroyWindow(window);
    }
    HWND handle() const { return window; }

private:
    HWND window = nullptr;
};

// The log goes to a folder of this test's own, emptied first.
class LogFolder {
public:
    explicit LogFolder(const std::string& name)
        : folder(std::filesystem::temp_directory_path() / ("palimar-" + name)) {
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        SetDataFolder(Utf8FromPath(folder));
    }
    ~LogFolder() { std::filesystem::remove_all(folder); }
    std::string Text() const {
        std::ifstream file(folder / "PALIMARLOG.TXT"); // text mode: the log has CRLF line ends here
        std::ostringstream text;
        text << file.rdbuf();
        return text.str();
    }

private:
    std::filesystem::path folder;
};
