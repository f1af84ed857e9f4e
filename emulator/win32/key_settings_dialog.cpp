// "按键设置" on Win32: the ten GBA keys with their keyboard key, alternate key and gamepad button
// as a grid of buttons. Clicking a cell waits for the new key (the cell then takes every key,
// so Enter, Tab or the arrows neither move the focus nor close the dialog; Esc cancels) or, in
// the pad column, for a newly pressed button. A key that another GBA key or the emulator itself
// uses is refused with a message. OK stores the bindings and puts them into effect at once.
#include "host_common/key_dialog_texts.h"
#include "host_common/key_names.h"
#include "host_common/window_keys.h"
#include "win32/configuration.h"
#include "win32/main_window.h"
#include "win32/resource_ids.h"
#include "win32/texts.h"
#include "win32/translated_windows.h"
#include "win32/wide_text.h"
#include "win32/xinput_gamepads.h"

#include <optional>

namespace {

using namespace key_dialog;

// For example, row 4 column 2 gets id 2000 + 4 * 3 + 2 = 2014. WM_COMMAND turns an id back into
// row and column by division and remainder by kColumns.
constexpr int kFirstCell = 2000; // control ids: kFirstCell + row * 3 + column
constexpr int kColumns = 3;
// Timer id for polling the pads while a pad cell waits. StartCapture starts it and StopCapture
// kills it.
constexpr UINT_PTR kPadTimer = 1;
constexpr UINT kPadPollMs = 16;
// Keeps only the low kPadButtonCount bits, so a count of 4 gives 0b1111. A press above those bits
// is never offered.
constexpr u64 kPadButtonMask = (u64{1} << kPadButtonCount) - 1;
// Dialog units: the grid below the column headings.
constexpr int kLabelX = 8, kCellX = 64, kCellStep = 64, kCellWidth = 60, kTop = 18, kRowStep = 16,
              kCellHeight = 14;

// The state of one open dialog. It lives on the stack of ShowKeySettings, and the window
// procedures reach it through `open`. `bindings` starts as a copy of the current bindings and is
// stored only on OK.
struct KeyDialog {
    HWND dialog = nullptr;
    HWND cells[kGbaKeyCount][kColumns] = {};
    // The BUTTON class's own procedure, as returned by subclassing each cell. CellProcedure passes
    // every message it does not take to it.
    WNDPROC buttonProcedure = nullptr;
    KeyBindings bindings = CurrentKeyBindings();
    // The slot that waits for a key or button; it is empty when nothing waits.
    std::optional<BindingSlot> capturing;
    std::optional<BindingSlot> selected; // the cell 清除 empties
    // The pad buttons seen down at the last poll, so that only a button that goes down later
    // counts as an answer.
    u64 padsHeld = 0;
};

// Non-null only while DialogBoxParamW runs in ShowKeySettings. Both procedures dereference it
// without checking.
KeyDialog* open = nullptr;

// When CodeName returns an empty name, the cell shows the kNone caption instead of staying blank.
std::wstring CodeText(BindingColumn column, u8 code) {
    std::string name = CodeName(column, code);
    return name.empty() ? Caption(kNone) : Wide(name);
}

// Rewrites every cell's text from `bindings`. The capturing cell shows the waiting caption
// instead.
void Refresh(KeyDialog& state) {
    for (u32 bit = 0; bit < kGbaKeyCount; ++bit) {
        for (int column = 0; column < kColumns; ++column) {
            BindingSlot slot{kBindingColumns[column], bit};
            bool waiting =
                state.capturing && state.capturing->bit == bit && state.capturing->column == slot.column;
            std::wstring text = waiting ? Caption(kWaiting) : CodeText(slot.column, state.bindings[slot]);
            SetWindowTextW(state.cells[bit][column], text.c_str());
        }
    }
}

// Runs before every new capture and every command, so at most one slot waits and the pad timer
// never outlives its capture.
void StopCapture(KeyDialog& state) {
    state.capturing.reset();
    KillTimer(state.dialog, kPadTimer);
    Refresh(state);
}

// Also records the slot as `selected`, which 清除 empties. For a pad cell, the buttons already down
// are recorded first, so a button held while clicking is not taken as the answer.
void StartCapture(KeyDialog& state, u32 row, int column) {
    StopCapture(state);
    state.capturing = BindingSlot{kBindingColumns[column], row};
    state.selected = state.capturing;
    if (state.capturing->column == BindingColumn::Pad) {
        PumpGamepads(false);
        state.padsHeld = PadButtonsHeld(); // only a button pressed from now on counts
        SetTimer(state.dialog, kPadTimer, kPadPollMs, nullptr);
    }
    Refresh(state);
}

std::wstring RowTitle(u32 bit) {
    return Caption(kRowTitles[bit]);
}

// Drops a code from the wrong source, such as a key while a pad cell waits or a button while a
// keyboard cell waits. Capture stops before the check, so a refused code leaves the binding
// unchanged and the cell no longer waiting.
void Offer(KeyDialog& state, BindingColumn source, u8 code) {
    if (!state.capturing ||
        (source == BindingColumn::Pad) != (state.capturing->column == BindingColumn::Pad)) {
        return;
    }
    BindingSlot slot = *state.capturing;
    StopCapture(state);
    // The message's arguments are the code's name, then either the wanted row (keys == 1) or the
    // holder's row and the wanted row (keys == 2).
    if (std::optional<Refusal> refusal = RefusalOf(state.bindings, slot, code)) {
        std::vector<std::wstring> arguments{CodeText(slot.column, code)};
        if (refusal->keys == 1) {
            arguments.push_back(RowTitle(refusal->wanted));
        } else if (refusal->keys == 2) {
            arguments.insert(arguments.end(), {RowTitle(refusal->holder), RowTitle(refusal->wanted)});
        }
        MessageBoxW(state.dialog, Fill(Caption(refusal->text), arguments).c_str(), Caption(kCaption).c_str(),
                    MB_OK | MB_ICONWARNING);
        return;
    }
    state.bindings[slot] = code;
    Refresh(state);
}

// A cell takes every key while it waits, before the dialog manager can act on it.
LRESULT CALLBACK CellProcedure(HWND cell, UINT message, WPARAM wParam, LPARAM lParam) {
    KeyDialog& state = *open;
    if (state.capturing) {
        switch (message) {
        case WM_GETDLGCODE:
            // Asking for every key keeps the dialog manager from treating Enter, Tab or the arrows
            // as navigation while the cell waits.
            return DLGC_WANTALLKEYS | DLGC_WANTMESSAGE | DLGC_WANTCHARS;
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN:
            // Bit 30 of lParam is the key's previous state, so a set bit marks a repeat of a key
            // already down.
            if (lParam & (1 << 30)) {
                return 0; // auto-repeat
            }
            if (wParam == VK_ESCAPE) {
                StopCapture(state);
            } else if (u32 code = ScanCodeFromWindowsKey(static_cast<u32>(lParam >> 16) & 0x1FF)) {
                Offer(state, BindingColumn::Keyboard, static_cast<u8>(code));
            }
            return 0;
        // While the cell waits, these are swallowed so the button does not act on them.
        case WM_KEYUP:
        case WM_SYSKEYUP:
        case WM_CHAR:
        case WM_SYSCHAR:
            return 0;
        default:
            break;
        }
    }
    return CallWindowProcW(state.buttonProcedure, cell, message, wParam, lParam);
}

// Converts the rectangle from dialog units to pixels, passes the id as the child's menu handle,
// and gives the control the dialog's font.
HWND AddControl(HWND dialog, const wchar_t* kind, const std::wstring& text, DWORD style, int id, RECT units) {
    MapDialogRect(dialog, &units);
    HWND control = CreateWindowExW(0, kind, text.c_str(), WS_CHILD | WS_VISIBLE | style, units.left,
                                   units.top, units.right - units.left, units.bottom - units.top, dialog,
                                   reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                                   GetModuleHandleW(nullptr), nullptr);
    SendMessageW(control, WM_SETFONT, SendMessageW(dialog, WM_GETFONT, 0, 0), FALSE);
    return control;
}

void BuildGrid(KeyDialog& state) {
    for (u32 bit = 0; bit < kGbaKeyCount; ++bit) {
        // Row 3, for example, starts at 18 + 3 * 16 = 66 dialog units, and its column 2 starts at
        // 64 + 2 * 64 = 192.
        int top = kTop + static_cast<int>(bit) * kRowStep;
        AddControl(state.dialog, L"STATIC", RowTitle(bit), SS_LEFT | SS_CENTERIMAGE, -1,
                   {kLabelX, top, kCellX - 4, top + kCellHeight});
        for (int column = 0; column < kColumns; ++column) {
            int left = kCellX + column * kCellStep;
            HWND cell = AddControl(state.dialog, L"BUTTON", L"", BS_PUSHBUTTON | WS_TABSTOP,
                                   kFirstCell + static_cast<int>(bit) * kColumns + column,
                                   {left, top, left + kCellWidth, top + kCellHeight});
            state.cells[bit][column] = cell;
            // Each cell is subclassed right after it is created, so its keys reach CellProcedure
            // before the dialog manager sees them.
            state.buttonProcedure = reinterpret_cast<WNDPROC>(
                SetWindowLongPtrW(cell, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(CellProcedure)));
        }
    }
}

// Only buttons that went from up to down since the last poll count, and only the lowest of them is
// offered. For example, held 0b0110 with padsHeld 0b0010 gives pressed 0b0100, which offers button
// 2.
void PollPads(KeyDialog& state) {
    PumpGamepads(false);
    u64 held = PadButtonsHeld();
    u64 pressed = held & ~state.padsHeld & kPadButtonMask;
    state.padsHeld = held;
    for (u8 button = 0; pressed; ++button, pressed >>= 1) {
        if (pressed & 1) {
            Offer(state, BindingColumn::Pad, button);
            return;
        }
    }
}

INT_PTR CALLBACK DialogProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    KeyDialog& state = *open;
    switch (message) {
    case WM_INITDIALOG:
        // Must be set before BuildGrid, which creates the cells inside this window.
        state.dialog = dialog;
        TranslateDialog(dialog);
        BuildGrid(state);
        Refresh(state);
        return TRUE;
    case WM_TIMER:
        if (wParam == kPadTimer) {
            PollPads(state);
        }
        return TRUE;
    case WM_COMMAND: {
        int id = LOWORD(wParam);
        // Cell ids run from kFirstCell up to, but not including, kFirstCell + kGbaKeyCount *
        // kColumns. The clicked cell keeps the focus, so the next key reaches its procedure.
        if (id >= kFirstCell && id < kFirstCell + static_cast<int>(kGbaKeyCount) * kColumns) {
            StartCapture(state, static_cast<u32>((id - kFirstCell) / kColumns), (id - kFirstCell) % kColumns);
            SetFocus(GetDlgItem(dialog, id));
        } else if (id == IDC_KEY_CLEAR) {
            StopCapture(state);
            if (state.selected) {
                state.bindings[*state.selected] = NoCode(state.selected->column);
                Refresh(state);
            }
        } else if (id == IDC_KEY_DEFAULTS) {
            StopCapture(state);
            state.bindings = DefaultKeyBindings();
            Refresh(state);
        } else if (id == IDOK || id == IDCANCEL) {
            StopCapture(state);
            if (id == IDOK) {
                SaveKeyBindings(state.bindings);
                ApplyKeyBindings(state.bindings);
            }
            EndDialog(dialog, id);
        }
        return TRUE;
    }
    default:
        return FALSE;
    }
}

} // namespace

// DialogBoxParamW returns only after EndDialog, so `state` outlives every callback and `open` can
// be cleared afterwards.
void MainWindow::ShowKeySettings() {
    KeyDialog state;
    open = &state;
    DialogBoxParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDD_KEY_SETTINGS), Handle(), DialogProcedure,
                    0);
    open = nullptr;
}
