// Stand-ins for the DirectSound and DirectInput devices: no sound device (the game runs
// silently, as without a sound card), and the keyboard from the window's key messages.
#include "win32/stub_devices.h"
#include "core/host.h"
#include "host_common/window_keys.h"

namespace {

HWND deviceWindow = nullptr;

bool WindowActive() {
    return deviceWindow && GetForegroundWindow() == deviceWindow;
}

} // namespace

void SetDeviceWindow(HWND window) {
    deviceWindow = window;
}

namespace Host {

int OpenAudio() {
    return kAudioNoDevice;
}

bool RunWithoutSound() {
    return true;
}

bool ClearAudioBuffer(u32) {
    return false;
}

void StartAudio(u32) {}

int WriteAudio(u32, u32, const i16*, u32) {
    return kAudioWritten;
}

void CloseAudio() {}

bool OpenKeyboard() {
    if (!deviceWindow) {
        return false;
    }
    OpenWindowKeys(WindowActive());
    return true;
}

void PollKeyboard() {
    PollWindowKeys(WindowActive());
}

void CloseKeyboard() {
    CloseWindowKeys();
}

} // namespace Host

u64 PadButtonsHeld() {
    return 0;
}
