// A tiny window that reports what the harness did to it, for the harness's self-test: its
// title names the last menu command, accelerator, click or held key, and every report is also
// written to HKCU\Software\PalimarHarnessProbe so that registry reads can be checked.
#ifndef UNICODE
#define UNICODE
#endif
#ifndef _UNICODE
#define _UNICODE
#endif
#include <stdio.h>
#include <windows.h>

// Command identifiers: the accelerator arrives as WM_COMMAND like the menu items and is told apart
// only by this id.
enum { kMenuMark = 1, kMenuExit = 2, kAccelAccel = 3 };

static DWORD key_down_tick;

// The title is always set; if the key cannot be opened, the registry keeps its earlier values. The
// REG_SZ size counts the terminator, so "Probe: accelerator" (18 characters) stores 38 bytes.
static void Report(HWND window, const wchar_t* text, DWORD number) {
    SetWindowTextW(window, text);
    HKEY key;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, L"Software\\PalimarHarnessProbe", 0, NULL, 0, KEY_SET_VALUE, NULL,
                        &key, NULL) == ERROR_SUCCESS) {
        RegSetValueExW(key, L"Last", 0, REG_SZ, (const BYTE*)text,
                       (DWORD)((wcslen(text) + 1) * sizeof(wchar_t)));
        RegSetValueExW(key, L"Number", 0, REG_DWORD, (const BYTE*)&number, sizeof number);
        RegCloseKey(key);
    }
}

static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    wchar_t text[64];
    switch (message) {
    case WM_COMMAND:
        if (LOWORD(wparam) == kMenuMark)
            Report(window, L"Probe: 标记", 1);
        if (LOWORD(wparam) == kAccelAccel)
            Report(window, L"Probe: accelerator", 2);
        if (LOWORD(wparam) == kMenuExit)
            DestroyWindow(window);
        return 0;
    case WM_LBUTTONDOWN:
        // The position comes as two 16-bit client coordinates, and the short casts keep negative
        // ones; the longest text, "Probe: click -32768,-32768", fits the 64 characters.
        swprintf(text, 64, L"Probe: click %d,%d", (short)LOWORD(lparam), (short)HIWORD(lparam));
        Report(window, text, 3);
        return 0;
    case WM_KEYDOWN:
        // Only the first press of a held key starts the clock; repeats do not.
        if (wparam == 'H' && !(lparam & (1 << 30)))
            key_down_tick = GetTickCount();
        return 0;
    case WM_KEYUP:
        if (wparam == 'H') {
            // Unsigned subtraction stays right across the tick counter's wraparound: a press at
            // 4294967000 and a release at 200 give 496 ms.
            DWORD held = GetTickCount() - key_down_tick;
            swprintf(text, 64, L"Probe: held %lu ms", (unsigned long)held);
            Report(window, text, held);
        }
        return 0;
    case WM_DESTROY:
        // This makes GetMessageW return 0, which ends the loop in wWinMain with exit code 0.
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(window, message, wparam, lparam);
}

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE previous, PWSTR command_line, int show) {
    (void)previous;
    (void)command_line;
    WNDCLASSW window_class = {0};
    window_class.lpfnWndProc = WindowProc;
    window_class.hInstance = instance;
    window_class.hCursor = LoadCursorW(NULL, (LPCWSTR)IDC_ARROW);
    window_class.lpszClassName = L"HarnessProbe";
    RegisterClassW(&window_class);

    HMENU file = CreatePopupMenu();
    AppendMenuW(file, MF_STRING, kMenuMark, L"&Mark");
    AppendMenuW(file, MF_STRING, kMenuExit, L"E&xit");
    HMENU bar = CreateMenu();
    AppendMenuW(bar, MF_POPUP, (UINT_PTR)file, L"&File");
    // Ctrl+K becomes WM_COMMAND with id kAccelAccel. FVIRTKEY makes 'K' a virtual-key code.
    ACCEL accel = {FCONTROL | FVIRTKEY, 'K', kAccelAccel};
    HACCEL accelerators = CreateAcceleratorTableW(&accel, 1);

    // The menu bar is passed as the hMenu argument, so it belongs to the window and is destroyed
    // with it.
    HWND window = CreateWindowW(L"HarnessProbe", L"Probe: ready", WS_OVERLAPPEDWINDOW, 40, 40, 320, 200, NULL,
                                bar, instance, NULL);
    ShowWindow(window, show);
    MSG message;
    // GetMessageW returns -1 on error and 0 on WM_QUIT; the > 0 test stops on both.
    while (GetMessageW(&message, NULL, 0, 0) > 0) {
        // Accelerators are tried first: a keystroke they translate has already been sent as
        // WM_COMMAND and must not be dispatched again.
        if (TranslateAcceleratorW(window, accelerators, &message))
            continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return (int)message.wParam;
}
