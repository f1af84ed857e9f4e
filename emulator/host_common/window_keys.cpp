/*
 * Two flags gate key events: open and close set or reset them and empty the queue and held inputs,
 * events queue only while acquired, and each poll either acquires the keyboard or reads it.
 */
#include "host_common/window_keys.h"

#include "host_common/keyboard.h"

namespace {

bool created = false;
bool acquired = false;

} // namespace

void OpenWindowKeys(bool windowActive) {
    created = true;
    ClearKeyEvents();
    ResetHeldInputs();
    acquired = windowActive; // whatever it is: a later poll acquires it
}

void AcquireWindowKeys(bool windowActive) {
    acquired = created && windowActive;
}

void CloseWindowKeys() {
    created = false;
    acquired = false;
    ClearKeyEvents();
    ResetHeldInputs();
}

bool WindowKeysOpen() {
    return created;
}

bool WindowKeysAcquired() {
    return acquired;
}

void WindowKey(u32 scanCode, bool down, bool autoRepeat) {
    if (!acquired || autoRepeat || scanCode == 0) {
        return;
    }
    QueueKeyEvent(static_cast<u8>(scanCode), down);
}

void WindowKeysLost() {
    acquired = false;
    ClearKeyEvents();
}

void PollWindowKeys(bool windowActive) {
    if (!created) {
        return;
    }
    if (!acquired) {
        AcquireWindowKeys(windowActive);
        return;
    }
    PollKeyboard();
}

// Keeps the low seven bits and maps extended bit 8 to 0x80: 0x148 gives 0xC8; the input's bit 7 is
// dropped.
u32 ScanCodeFromWindowsKey(u32 native) {
    return (native & 0x7F) | (native & 0x100 ? 0x80 : 0);
}
