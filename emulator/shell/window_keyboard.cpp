// Keyboard acquisition follows the window's foreground state: events are only queued
// while acquired, and a poll that finds the keyboard lost tries to acquire it and reads
// nothing that frame. A key held while the focus leaves thus stays pressed until it is
// pressed and released again.
#include "shell/window_keyboard.h"

#include "core/host.h"
#include "host_common/keyboard.h"
#include "shell/emulator_window.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <utility>

namespace {

bool created = false;
bool acquired = false;

// Scan codes of the mapped keys and F12, for platforms whose events carry none.
constexpr std::pair<int, u8> kScanCodesOfKeys[] = {
    {Qt::Key_K, 0x25}, {Qt::Key_J, 0x24}, {Qt::Key_V, 0x2F},       {Qt::Key_B, 0x30},
    {Qt::Key_D, 0x20}, {Qt::Key_A, 0x1E}, {Qt::Key_W, 0x11},       {Qt::Key_S, 0x1F},
    {Qt::Key_I, 0x17}, {Qt::Key_U, 0x16}, {Qt::Key_F12, kScanF12},
};

u32 ScanCodeOfKey(int key) {
    for (auto [qtKey, scanCode] : kScanCodesOfKeys) {
        if (qtKey == key) {
            return scanCode;
        }
    }
    return 0;
}

void Acquire() {
    EmulatorWindow* window = CurrentWindow();
    acquired = created && window && window->isActiveWindow();
}

} // namespace

int InitKeyboard() {
    if (!CurrentWindow()) {
        return 0;
    }
    created = true;
    ClearKeyEvents();
    Acquire(); // whatever its result: a later poll acquires it
    return 1;
}

void ReleaseKeyboard() {
    created = false;
    acquired = false;
    ClearKeyEvents();
}

u32 ScanCodeOf(const QKeyEvent& event) {
    u32 native = event.nativeScanCode();
    if (native == 0) {
        return ScanCodeOfKey(event.key());
    }
    if (QGuiApplication::platformName() == "windows") {
        // Set 1 code with bit 8 for the extended keys, which the device numbers from 0x80.
        return (native & 0x7F) | (native & 0x100 ? 0x80 : 0);
    }
    // X11 and Wayland key codes are the kernel's key numbers plus 8, and the kernel's
    // numbers are the set 1 scan codes for the main block.
    return native >= 8 && native - 8 <= 0xFF ? native - 8 : 0;
}

void HandleWindowKey(const QKeyEvent& event) {
    if (!acquired || event.isAutoRepeat()) {
        return;
    }
    u32 code = ScanCodeOf(event);
    if (code != 0) {
        QueueKeyEvent(static_cast<u8>(code), event.type() == QEvent::KeyPress);
    }
}

void HandleWindowDeactivated() {
    acquired = false;
    ClearKeyEvents();
}

bool KeyboardAcquired() {
    return acquired;
}

namespace Host {

bool OpenKeyboard() {
    return InitKeyboard() != 0;
}

void PollKeyboard() {
    if (!created) {
        return;
    }
    if (!acquired) {
        Acquire();
        return;
    }
    ::PollKeyboard();
}

void CloseKeyboard() {
    ReleaseKeyboard();
}

} // namespace Host
