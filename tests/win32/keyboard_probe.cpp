// A window that plays the keypad through the real keyboard and gamepad devices and shows
// KEYINPUT in its title, polled 60 times a second, for the GUI check of the keyboard device
// (scripts/windows-gui/devices.sh): "Keyboard probe 03FF" with nothing held.
#include "bus/io_memory.h"
#include "core/host.h"
#include "host_common/key_bindings.h"
#include "win32/device_window.h"

#include <cwchar>
#include <windows.h>

namespace {

constexpr u32 kKeyInput = 0x130;

LRESULT CALLBACK ProbeProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
    case WM_TIMER: {
        Host::PollKeyboard();
        wchar_t title[64];
        std::swprintf(title, 64, L"Keyboard probe %04X", io::Stored16(kKeyInput));
        SetWindowTextW(window, title);
        return 0;
    }
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProcW(window, message, wparam, lparam);
    }
}

} // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int show) {
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = ProbeProc;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    windowClass.lpszClassName = L"PalimarKeyboardProbe";
    RegisterClassW(&windowClass);
    HWND window = CreateWindowExW(0, windowClass.lpszClassName, L"Keyboard probe", WS_OVERLAPPEDWINDOW, 60,
                                  60, 320, 200, nullptr, nullptr, instance, nullptr);
    SetDeviceWindow(window);
    ApplyKeyBindings(DefaultKeyBindings());
    io::Store16(kKeyInput, 0x03FF);
    if (!Host::OpenKeyboard()) {
        return 138;
    }
    ShowWindow(window, show);
    SetTimer(window, 1, 16, nullptr);
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    Host::CloseKeyboard();
    return 0;
}
