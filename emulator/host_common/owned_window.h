// A window answered by a C++ object: the object comes as CreateWindowExW's last argument, is kept
// in the window's user data, and answers every message from WM_NCCREATE on (earlier ones get the
// default answer).
#pragma once

#include <windows.h>

template <typename Owner, HWND Owner::*Handle, LRESULT (Owner::*Answer)(UINT, WPARAM, LPARAM)>
LRESULT CALLBACK OwnedWindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto* owner = static_cast<Owner*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        owner->*Handle = window;
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(owner));
    }
    auto* owner = reinterpret_cast<Owner*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    return owner ? (owner->*Answer)(message, wParam, lParam)
                 : DefWindowProcW(window, message, wParam, lParam);
}
