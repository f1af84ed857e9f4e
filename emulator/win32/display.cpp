// Display and message boxes of the Win32 window: the frame goes to the window's client area
// through StretchDIBits (MainWindow::Paint), message boxes are MessageBoxW.
#include "core/host.h"
#include "win32/main_window.h"
#include "win32/self_check.h"
#include "win32/texts.h"

#include <cstdio>

#undef MessageBox // the host routine's name, not the Win32 macro

namespace {

bool displayOpen = false;

} // namespace

namespace Host {

bool OpenDisplay() {
    MainWindow* window = CurrentMainWindow();
    if (!window || !window->Handle()) {
        return false;
    }
    // The client area below the menu: the frame at the chosen size, twice its own by default.
    window->SizeForScale(window->Commands().Scale());
    window->KeepOnWorkArea();
    displayOpen = true;
    return true;
}

void ShowFrame(const u16* pixels) {
    MainWindow* window = CurrentMainWindow();
    if (displayOpen && window && pixels) {
        window->ShowPicture(pixels);
    }
}

void CloseDisplay() {
    displayOpen = false;
}

// The Win32 style bits and answers are the host interface's own.
int MessageBox(const char* text, const char* caption, u32 style) {
    std::wstring wideCaption = Message(caption ? caption : "");
    if (SelfCheckRunning()) {
        // Nobody answers: the box is reported and answered as a headless run would.
        std::printf("box=%s\n", caption ? caption : "");
        std::fflush(stdout);
        return (style & 0xF) == kMbYesNo ? kIdNo : kIdOk;
    }
    MainWindow* window = CurrentMainWindow();
    HWND owner = window ? window->Handle() : nullptr;
    UINT flags = style | ((style & 0xF) == kMbYesNo ? MB_DEFBUTTON1 : 0);
    // The buttons in the program's language rather than the system's.
    WORD buttons = CurrentLanguage() == Language::kEnglish
                       ? MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US)
                       : MAKELANGID(LANG_CHINESE, SUBLANG_CHINESE_SIMPLIFIED);
    return MessageBoxExW(owner, Message(text ? text : "").c_str(), wideCaption.c_str(), flags, buttons);
}

} // namespace Host
