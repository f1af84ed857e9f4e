// The emulator window. Every command comes through WM_COMMAND, whether from the menu or from
// accelerator table 109; modal dialogs and message boxes run their own message loops inside
// a dispatched message, so the main loop, and with it the emulation, stands still meanwhile.
#include "win32/main_window.h"

#include "backup/save_status.h"
#include "core/machine_state.h"
#include "host_common/game_session.h"
#include "host_common/output_files.h"
#include "host_common/owned_window.h"
#include "host_common/picture_fit.h"
#include "host_common/save_messages.h"
#include "host_common/wide_text.h"
#include "host_common/window_texts.h"
#include "win32/configuration.h"
#include "win32/labelled_message_box.h"
#include "win32/resource_ids.h"
#include "win32/texts.h"
#include "win32/translated_windows.h"

#include <commdlg.h>
#include <shellapi.h>

#include <cinttypes>
#include <cstdio>
#include <cstring>

namespace {

// The frame's size in pixels. The client area is these sizes times the chosen scale.
constexpr u32 kWidth = 240;
constexpr u32 kHeight = 160;
// The bottom message band lasts kMessageMs. The timer then redraws the window so that the band
// disappears.
constexpr UINT_PTR kMessageTimer = 1;
constexpr DWORD kMessageMs = 2000;
constexpr int kMessageBand = 28;

// Set by the constructor and cleared by the destructor. The host routines reach the window through
// it.
MainWindow* current = nullptr;

// The frame as the renderer writes it: 16-bit RGB 5-6-5, top row first.
struct FrameBitmapInfo {
    BITMAPINFOHEADER header;
    DWORD masks[3];
};

// Built once. The negative height makes the bitmap top-down. BI_BITFIELDS with these masks reads
// each u16 as 5 bits of red, 6 of green and 5 of blue.
const FrameBitmapInfo& FrameFormat() {
    static const FrameBitmapInfo info = [] {
        FrameBitmapInfo format{};
        format.header.biSize = sizeof(BITMAPINFOHEADER);
        format.header.biWidth = kWidth;
        format.header.biHeight = -static_cast<LONG>(kHeight);
        format.header.biPlanes = 1;
        format.header.biBitCount = 16;
        format.header.biCompression = BI_BITFIELDS;
        format.masks[0] = 0xF800;
        format.masks[1] = 0x07E0;
        format.masks[2] = 0x001F;
        return format;
    }();
    return info;
}

// OK and Cancel both close the box, Cancel covering Esc and the close box as well.
INT_PTR CALLBACK AboutProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    if (message == WM_INITDIALOG) {
        TranslateDialog(dialog);
        return TRUE;
    }
    if (message == WM_COMMAND && (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL)) {
        EndDialog(dialog, LOWORD(wParam));
        return TRUE;
    }
    return FALSE;
}

} // namespace

MainWindow* CurrentMainWindow() {
    return current;
}

// Registers itself both as the current window and with SetLoopWindow. The destructor undoes both
// before destroying the window.
MainWindow::MainWindow() : commands(*this, preferences, ReadConfigurationAndBios) {
    current = this;
    SetLoopWindow(this);
}

MainWindow::~MainWindow() {
    SetLoopWindow(nullptr);
    current = nullptr;
    // `window` is null once WM_DESTROY has run, so a window that is already gone is not destroyed
    // twice.
    if (window) {
        DestroyWindow(window);
    }
}

bool MainWindow::Create(HINSTANCE instance, int showState, bool visible) {
    std::wstring className = WideFromUtf8(Machine.WindowClassName);
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.style = CS_HREDRAW | CS_VREDRAW;
    // CreateWindowExW's result is not kept. The member `window` is set through this procedure from
    // the `this` passed at creation, so it is still null below when creation failed.
    windowClass.lpfnWndProc = OwnedWindowProcedure<MainWindow, &MainWindow::window, &MainWindow::Answer>;
    windowClass.hInstance = instance;
    windowClass.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(IDI_PALIMAR));
    windowClass.hIconSm = static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(IDI_SMALL), IMAGE_ICON,
                                                        GetSystemMetrics(SM_CXSMICON),
                                                        GetSystemMetrics(SM_CYSMICON), LR_DEFAULTCOLOR));
    windowClass.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512)); // IDC_ARROW
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    windowClass.lpszMenuName = MAKEINTRESOURCEW(IDC_PALIMAR_WIN32);
    windowClass.lpszClassName = className.c_str();
    RegisterClassExW(&windowClass);

    CreateWindowExW(0, className.c_str(), WideFromUtf8(Machine.WindowTitle).c_str(), WS_OVERLAPPEDWINDOW,
                    CW_USEDEFAULT, 0, CW_USEDEFAULT, 0, nullptr, nullptr, instance, this);
    if (!window) {
        return false;
    }
    InstallMenu();
    accelerators = LoadAcceleratorsW(instance, MAKEINTRESOURCEW(IDC_PALIMAR_WIN32));
    DragAcceptFiles(window, TRUE);
    CommandsChanged();
    // At its picture's size from the start: the start-up questions come before the display opens.
    SizeForScale(commands.Scale());
    if (visible) {
        ShowWindow(window, showState);
        UpdateWindow(window);
        SetForegroundWindow(window);
    }
    return true;
}

LRESULT MainWindow::Answer(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_DESTROY:
        // `destroyed` ends ProcessEvents's loop. With `window` cleared, the members that check it
        // do nothing afterwards.
        destroyed = true;
        KillTimer(window, kMessageTimer);
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        window = nullptr;
        PostQuitMessage(0);
        return 0;
    case WM_CLOSE:
        // Returning 0 here skips DefWindowProcW, whose WM_CLOSE handling would destroy the window.
        if (!commands.MayClose()) {
            return 0;
        }
        break;
    case WM_ENDSESSION:
        // The session ends without asking: the saves are written now, to the fallback folder
        // where the game's folder refuses them.
        if (wParam) {
            // wParam is nonzero only when the session really ends.
            StopGame();
        }
        return 0;
    case WM_PAINT: {
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(window, &paint);
        Paint(dc);
        EndPaint(window, &paint);
        return 0;
    }
    case WM_ERASEBKGND:
        return 1; // Paint covers the whole client area
    case WM_COMMAND:
        // A command that Command does not handle falls through to DefWindowProcW.
        if (Command(LOWORD(wParam))) {
            return 0;
        }
        break;
    case WM_KEYDOWN:
    case WM_KEYUP:
        // The game's keys come from the keyboard device; Tab is the emulator's own.
        if (wParam == VK_TAB) {
            // Key down starts fast-forward and key up stops it. Auto-repeated downs only set it
            // again.
            commands.SetFastForwardHeld(message == WM_KEYDOWN);
            return 0;
        }
        break;
    case WM_ACTIVATE: {
        bool active = LOWORD(wParam) != WA_INACTIVE;
        if (!active) {
            commands.SetFastForwardHeld(false); // its release goes to another window
        }
        commands.FocusChanged(active);
        break;
    }
    case WM_DROPFILES:
        DropFiles(reinterpret_cast<HDROP>(wParam));
        return 0;
    case WM_TIMER:
        if (wParam == kMessageTimer) {
            KillTimer(window, kMessageTimer);
            // Paint draws the band only while GetTickCount is before messageUntil, so this redraw
            // removes it.
            Redraw();
            return 0;
        }
        break;
    case WM_SIZE:
        // The fitted picture moves with the client size, so the whole area is repainted.
        Redraw();
        break;
    default:
        break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

void MainWindow::ShowAbout() {
    DialogBoxParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDD_ABOUTBOX), window, AboutProcedure, 0);
}

// Sizes the window so that its client area is the frame times multiple; 2, for example, gives
// 480x320. It leaves a full-screen or maximized window alone.
void MainWindow::SizeForScale(u32 multiple) {
    if (!window || fullScreen || IsZoomed(window)) {
        return;
    }
    LONG width = static_cast<LONG>(kWidth * multiple);
    LONG height = static_cast<LONG>(kHeight * multiple);
    RECT outer{0, 0, width, height};
    DWORD style = static_cast<DWORD>(GetWindowLongPtrW(window, GWL_STYLE));
    DWORD extended = static_cast<DWORD>(GetWindowLongPtrW(window, GWL_EXSTYLE));
    // Adds the frame, the caption and a single-line menu bar to the wanted client size.
    AdjustWindowRectEx(&outer, style, GetMenu(window) != nullptr, extended);
    constexpr UINT kSizeOnly = SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE;
    SetWindowPos(window, nullptr, 0, 0, outer.right - outer.left, outer.bottom - outer.top, kSizeOnly);
    // A menu bar wider than the window wraps onto more lines than AdjustWindowRectEx counts.
    RECT client;
    GetClientRect(window, &client);
    // For example, if a wrapped menu leaves a client 300 tall where 320 is wanted, the window
    // grows by 20.
    if (client.bottom != height) {
        SetWindowPos(window, nullptr, 0, 0, outer.right - outer.left,
                     outer.bottom - outer.top + height - client.bottom, kSizeOnly);
    }
}

// Only moves the window right or down, so that its top-left corner lies within the work area's
// left and top edges. The size is unchanged.
void MainWindow::KeepOnWorkArea() {
    RECT area;
    RECT frame;
    if (!window || !SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0) || !GetWindowRect(window, &frame)) {
        return;
    }
    SetWindowPos(window, nullptr, std::max(frame.left, area.left), std::max(frame.top, area.top), 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Keeps a copy so WM_PAINT can redraw the last frame. `presented` counts frames for the self-check
// report. Paints at once instead of waiting for WM_PAINT.
void MainWindow::ShowPicture(const u16* pixels) {
    std::memcpy(frame, pixels, sizeof(frame));
    ++presented;
    if (window && IsWindowVisible(window)) {
        HDC dc = GetDC(window);
        Paint(dc);
        ReleaseDC(window, dc);
    }
}

void MainWindow::Paint(HDC dc) {
    RECT client;
    GetClientRect(window, &client);
    int width = client.right;
    int height = client.bottom;
    if (width <= 0 || height <= 0) {
        return;
    }
    // Drawn off screen first, so the message band never flickers over the picture.
    HDC memory = CreateCompatibleDC(dc);
    HBITMAP bitmap = CreateCompatibleBitmap(dc, width, height);
    HGDIOBJ previous = SelectObject(memory, bitmap);
    // Where the fitted picture does not cover the client area, the borders are painted black
    // first.
    PictureRect picture = FitPicture(width, height, commands.IntegerScaling());
    if (picture.width != width || picture.height != height) {
        FillRect(memory, &client, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    }
    SetStretchBltMode(memory, COLORONCOLOR);
    StretchDIBits(memory, picture.x, picture.y, picture.width, picture.height, 0, 0, kWidth, kHeight, frame,
                  reinterpret_cast<const BITMAPINFO*>(&FrameFormat()), DIB_RGB_COLORS, SRCCOPY);
    if (!message.empty() && GetTickCount() < messageUntil) {
        RECT band{0, height - kMessageBand, width, height};
        FillRect(memory, &band, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
        SetBkMode(memory, TRANSPARENT);
        SetTextColor(memory, RGB(255, 255, 255));
        HGDIOBJ font = SelectObject(memory, GetStockObject(DEFAULT_GUI_FONT));
        band.left += 8;
        DrawTextW(memory, message.c_str(), -1, &band, DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_NOPREFIX);
        SelectObject(memory, font);
    }
    BitBlt(dc, 0, 0, width, height, memory, 0, 0, SRCCOPY);
    // The memory DC's original bitmap goes back in before the bitmap is deleted, because a
    // selected bitmap cannot be deleted.
    SelectObject(memory, previous);
    DeleteObject(bitmap);
    DeleteDC(memory);
}

// The configured title, followed by the no-sound note when audio is silent and the read-only note
// when a running game's save is read-only.
void MainWindow::ShowTitle() {
    if (!window) {
        return;
    }
    std::wstring title = WideFromUtf8(Machine.WindowTitle);
    if (Machine.AudioSilent) {
        title += WideFromUtf8(kNoSoundNote);
    }
    if (SaveIsReadOnly() && GameRunning()) {
        title += Caption(kReadOnlyNote);
    }
    SetWindowTextW(window, title.c_str());
}

// Drains every waiting message without blocking. WM_QUIT marks the window destroyed. The
// self-check is looked at after each drain.
void MainWindow::ProcessEvents() {
    MSG message;
    while (!destroyed && PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) {
            destroyed = true;
            break;
        }
        Translate(message);
    }
    CheckSelfCheck();
}

// The time is ignored: one drain serves.
void MainWindow::ProcessEventsFor(u32) {
    ProcessEvents();
}

// An accelerator key becomes WM_COMMAND and is not dispatched further. Any other message goes
// through TranslateMessage, which adds WM_CHAR, and is then dispatched.
void MainWindow::Translate(MSG& message) {
    if (!window || !TranslateAcceleratorW(window, accelerators, &message)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

// A stopAfter of zero means no self-check. Once FrameCounter reaches stopAfter, the title, client
// size, frame counts and frame hash go to stdout and the run ends. Zeroing stopAfter keeps the
// report from printing twice.
void MainWindow::CheckSelfCheck() {
    if (stopAfter == 0 || Machine.FrameCounter < stopAfter || !window) {
        return;
    }
    wchar_t caption[256] = {};
    GetWindowTextW(window, caption, static_cast<int>(std::size(caption)));
    RECT client;
    GetClientRect(window, &client);
    std::printf("title=%s\nclient=%ldx%ld\nframes=%u\npresented=%u\nframe_hash=%016" PRIx64 "\n",
                Utf8FromWide(caption).c_str(), client.right, client.bottom, Machine.FrameCounter, presented,
                FrameHash(Machine.FrameBuffer));
    std::fflush(stdout);
    stopAfter = 0;
    destroyed = true; // even where the window cannot be destroyed (no display at all)
    DestroyWindow(window);
}

// A new message replaces the old one and restarts both its deadline and the timer.
void MainWindow::Notify(const PlayerText& text) {
    message = TextOf(text);
    messageUntil = GetTickCount() + kMessageMs;
    if (window) {
        SetTimer(window, kMessageTimer, kMessageMs, nullptr);
    }
    Redraw();
}

void MainWindow::Warn(const PlayerText& caption, const PlayerText& text) {
    MessageBoxW(window, TextOf(text).c_str(), TextOf(caption).c_str(), MB_OK | MB_ICONWARNING);
}

// The buttons map in order to save elsewhere, retry and discard. Any other result, such as 0 from
// a box that could not be shown, keeps the game open.
UnsavedAnswer MainWindow::AskAboutUnsavedSave() {
    switch (LabelledMessageBox(window, Message(kUnsavedText), Caption(kUnsavedCaption),
                               Caption(kSaveElsewhereButton), Caption(kRetryButton),
                               Caption(kDiscardButton))) {
    case IDABORT:
        return UnsavedAnswer::kSaveElsewhere;
    case IDRETRY:
        return UnsavedAnswer::kRetry;
    case IDIGNORE:
        return UnsavedAnswer::kDiscard;
    default:
        return UnsavedAnswer::kKeepOpen;
    }
}

// The suggested path is padded with nulls to 32768 characters so the dialog has room for a long
// path. c_str stops at the first null, which drops the padding. Cancel gives an empty string.
std::string MainWindow::AskWhereToSave(const std::string& suggested) {
    std::wstring path = WideFromUtf8(suggested);
    path.resize(32768, L'\0');
    std::wstring title = Caption(kSaveElsewhereButton);
    OPENFILENAMEW dialog{};
    dialog.lStructSize = sizeof(dialog);
    dialog.hwndOwner = window;
    dialog.lpstrFile = path.data();
    dialog.nMaxFile = static_cast<DWORD>(path.size());
    dialog.lpstrTitle = title.c_str();
    dialog.Flags =
        OFN_NOCHANGEDIR | OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_EXPLORER;
    if (!GetSaveFileNameW(&dialog)) {
        return {};
    }
    return Utf8FromWide(path.c_str());
}

void MainWindow::TitleChanged() {
    ShowTitle();
}

void MainWindow::ReportSaveNotices() {
    commands.ReportSaveNotices();
}

void MainWindow::ClearPicture() {
    // Zero is black in 5-6-5.
    std::memset(frame, 0, sizeof(frame));
    Redraw();
}

void MainWindow::ShowProgramTitle() {
    if (window) {
        SetWindowTextW(window, WideFromUtf8(kAppTitle).c_str());
    }
}

// Entering saves the placement, the style and the menu so that leaving restores them exactly. A
// call that asks for the current state does nothing.
void MainWindow::ShowFullScreen(bool on) {
    if (!window || on == fullScreen) {
        return;
    }
    if (on) {
        placement.length = sizeof(placement);
        GetWindowPlacement(window, &placement);
        windowedStyle = GetWindowLongPtrW(window, GWL_STYLE);
        MONITORINFO monitor{};
        monitor.cbSize = sizeof(monitor);
        GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &monitor);
        fullScreen = true;
        // Drops the caption and frame bits and makes the window a popup covering the monitor's
        // whole rectangle, not just its work area.
        SetWindowLongPtrW(window, GWL_STYLE, (windowedStyle & ~WS_OVERLAPPEDWINDOW) | WS_POPUP);
        menuBar = GetMenu(window);
        SetMenu(window, nullptr); // the accelerators still work without the menu bar
        const RECT& r = monitor.rcMonitor;
        SetWindowPos(window, HWND_TOP, r.left, r.top, r.right - r.left, r.bottom - r.top,
                     SWP_FRAMECHANGED | SWP_NOOWNERZORDER);
    } else {
        fullScreen = false;
        SetWindowLongPtrW(window, GWL_STYLE, windowedStyle);
        SetMenu(window, menuBar);
        SetWindowPlacement(window, &placement);
        // A style change takes effect only after SetWindowPos with SWP_FRAMECHANGED.
        SetWindowPos(window, nullptr, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOOWNERZORDER | SWP_FRAMECHANGED);
    }
    CommandsChanged();
    Redraw();
}

void MainWindow::Redraw() {
    if (window) {
        InvalidateRect(window, nullptr, FALSE);
    }
}

std::string MainWindow::AskForGame() {
    std::wstring path(32768, L'\0');
    // Starts in the last used folder, or in the dialog's default when none is known.
    std::wstring folder = WideFromUtf8(commands.RecentFolder());
    std::wstring title = Caption("打开ROM");
    // Pairs of display text and pattern, each ended by a null. The string's own terminator adds
    // the second null that ends the list.
    std::wstring filter = Caption("GBA ROM (*.gba *.agb *.bin)") + L'\0' + L"*.gba;*.agb;*.bin" + L'\0' +
                          Caption("所有文件 (*)") + L'\0' + L"*.*" + L'\0';
    OPENFILENAMEW dialog{};
    dialog.lStructSize = sizeof(dialog);
    dialog.hwndOwner = window;
    dialog.lpstrFilter = filter.c_str();
    dialog.lpstrFile = path.data();
    dialog.nMaxFile = static_cast<DWORD>(path.size());
    dialog.lpstrInitialDir = folder.empty() ? nullptr : folder.c_str();
    dialog.lpstrTitle = title.c_str();
    // The program's files (BIOS, log) are found by absolute paths, but the working folder must
    // not move under a relative one given on the command line.
    dialog.Flags = OFN_NOCHANGEDIR | OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_EXPLORER;
    if (!GetOpenFileNameW(&dialog)) {
        return {};
    }
    return Utf8FromWide(path.c_str());
}

void MainWindow::GameStarted() {
    ShowTitle();
    CommandsChanged();
}

// Opens a dropped file only when exactly one is dropped; several are ignored. With a null buffer
// the query returns the name's length without its null, so one is added, and the second resize
// trims to the copied length.
void MainWindow::DropFiles(HDROP drop) {
    UINT count = DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
    std::wstring path;
    if (count == 1) {
        path.resize(DragQueryFileW(drop, 0, nullptr, 0) + 1);
        path.resize(DragQueryFileW(drop, 0, path.data(), static_cast<UINT>(path.size())));
    }
    // Releases the drop's memory whether or not a file is opened.
    DragFinish(drop);
    if (!path.empty()) {
        commands.OpenGame(Utf8FromWide(path));
    }
}
