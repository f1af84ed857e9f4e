// Qt key events by scan code into the shared window keyboard, and the gamepads beside it.
#include "shell/window_keyboard.h"

#include "core/host.h"
#include "core/log.h"
#include "host_common/key_names.h"
#include "host_common/keyboard.h"
#include "host_common/window_keys.h"
#include "shell/emulator_window.h"
#include "shell/sdl_gamepads.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <string>
#include <utility>

namespace {

// Scan codes of keys whose events carry none (some platforms, synthetic events): letters and
// digits by their names, the other keys by this table.
constexpr std::pair<int, u8> kScanCodesOfKeys[] = {
    {Qt::Key_Up, 0xC8},     {Qt::Key_Down, 0xD0},    {Qt::Key_Left, 0xCB},      {Qt::Key_Right, 0xCD},
    {Qt::Key_Return, 0x1C}, {Qt::Key_Enter, 0x9C},   {Qt::Key_Backspace, 0x0E}, {Qt::Key_Space, 0x39},
    {Qt::Key_Tab, 0x0F},    {Qt::Key_Escape, 0x01},  {Qt::Key_Shift, 0x2A},     {Qt::Key_Control, 0x1D},
    {Qt::Key_Alt, 0x38},    {Qt::Key_Insert, 0xD2},  {Qt::Key_Delete, 0xD3},    {Qt::Key_Home, 0xC7},
    {Qt::Key_End, 0xCF},    {Qt::Key_PageUp, 0xC9},  {Qt::Key_PageDown, 0xD1},  {Qt::Key_Pause, 0xC5},
    {Qt::Key_F11, 0x57},    {Qt::Key_F12, kScanF12},
};

u32 ScanCodeOfKey(int key) {
    if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9)) {
        return KeyFromName(std::string(1, static_cast<char>(key))).value_or(0);
    }
    if (key >= Qt::Key_F1 && key <= Qt::Key_F10) {
        return 0x3B + (key - Qt::Key_F1);
    }
    for (auto [qtKey, scanCode] : kScanCodesOfKeys) {
        if (qtKey == key) {
            return scanCode;
        }
    }
    return 0;
}

bool WindowActive() {
    EmulatorWindow* window = CurrentWindow();
    return window && window->isActiveWindow();
}

} // namespace

int InitKeyboard() {
    if (!CurrentWindow()) {
        return 0;
    }
    OpenWindowKeys(false);
    if (!OpenGamepads(GamepadMappingFile())) {
        LogText(" WARNING: Game controllers not available\n"); // the keyboard still plays
    }
    AcquireWindowKeys(WindowActive()); // whatever its result: a later poll acquires it
    return 1;
}

void ReleaseKeyboard() {
    if (WindowKeysOpen()) {
        CloseGamepads();
    }
    CloseWindowKeys();
}

u32 ScanCodeOf(const QKeyEvent& event) {
    u32 native = event.nativeScanCode();
    if (native == 0) {
        return ScanCodeOfKey(event.key());
    }
    if (QGuiApplication::platformName() == "windows") {
        // Set 1 code with bit 8 for the extended keys, which the device numbers from 0x80.
        return ScanCodeFromWindowsKey(native);
    }
    // X11 and Wayland key codes are the kernel's key numbers plus 8.
    return native >= 8 ? ScanCodeFromLinuxKey(native - 8) : 0;
}

void HandleWindowKey(const QKeyEvent& event) {
    if (WindowKeysAcquired()) {
        WindowKey(ScanCodeOf(event), event.type() == QEvent::KeyPress, event.isAutoRepeat());
    }
}

void HandleWindowDeactivated() {
    WindowKeysLost();
}

bool KeyboardAcquired() {
    return WindowKeysAcquired();
}

namespace Host {

bool OpenKeyboard() {
    return InitKeyboard() != 0;
}

void PollKeyboard() {
    if (!WindowKeysOpen()) {
        return;
    }
    PumpGamepads(WindowKeysAcquired());
    PollWindowKeys(WindowActive());
}

void CloseKeyboard() {
    ReleaseKeyboard();
}

} // namespace Host
