// The keyboard through DirectInput 8: a buffered, non-exclusive, foreground device whose key
// events (by scan code, the numbering the key map uses) are read once per frame into the keypad
// buffer, followed by the gamepads' changes, and folded into KEYINPUT together.
#define DIRECTINPUT_VERSION 0x0800

#include "core/host.h"
#include "core/log.h"
#include "host_common/keyboard.h"
#include "win32/device_window.h"
#include "win32/xinput_gamepads.h"

#include <dinput.h>
#include <windows.h>

namespace {

IDirectInput8W* input = nullptr;
IDirectInputDevice8W* keyboard = nullptr;
bool created = false;

bool Fail(const char* message) {
    LogText(message);
    return false;
}

bool Lost(HRESULT result) {
    return result == DIERR_NOTACQUIRED || result == DIERR_INPUTLOST;
}

} // namespace

namespace Host {

bool OpenKeyboard() {
    CloseKeyboard(); // a second start-up begins from nothing
    if (FAILED(DirectInput8Create(GetModuleHandleW(nullptr), DIRECTINPUT_VERSION, IID_IDirectInput8W,
                                  reinterpret_cast<void**>(&input), nullptr))) {
        return Fail(" WARNING: DirectInput 8 compatible device not availiable\n");
    }
    if (FAILED(input->CreateDevice(GUID_SysKeyboard, &keyboard, nullptr))) {
        return Fail(" WARNING: Failed to create keyboard device\n");
    }
    if (FAILED(keyboard->SetDataFormat(&c_dfDIKeyboard))) {
        return Fail(" WARNING: Failed to set keyboard device format??\n");
    }
    if (FAILED(keyboard->SetCooperativeLevel(DeviceWindow(), DISCL_NONEXCLUSIVE | DISCL_FOREGROUND))) {
        return Fail(" WARNING: Unable to set cooperative level\n");
    }
    DIPROPDWORD size{};
    size.diph.dwSize = sizeof(size);
    size.diph.dwHeaderSize = sizeof(size.diph);
    size.diph.dwObj = 0;
    size.diph.dwHow = DIPH_DEVICE;
    size.dwData = kKeyboardBufferSize;
    if (FAILED(keyboard->SetProperty(DIPROP_BUFFERSIZE, &size.diph))) {
        return Fail(" WARNING:Unable to set keyboard property\n");
    }
    created = true;
    ClearKeyEvents();
    ResetHeldInputs();
    if (!OpenGamepads()) {
        LogText(" WARNING: Game controllers not available\n"); // the keyboard still plays
    }
    keyboard->Acquire(); // whatever its result: a later poll acquires it
    return true;
}

void PollKeyboard() {
    if (!created) {
        return;
    }
    HRESULT result = keyboard->Poll();
    if (Lost(result)) {
        // In the background: the pads' changes wait, the keys' are not seen.
        PumpGamepads(false);
        ClearKeyEvents();
        keyboard->Acquire();
        return;
    }
    if (FAILED(result)) {
        return;
    }
    DIDEVICEOBJECTDATA events[kKeyboardBufferSize];
    DWORD count = kKeyboardBufferSize;
    result = keyboard->GetDeviceData(sizeof(DIDEVICEOBJECTDATA), events, &count, 0);
    if (result != DI_OK) {
        // A lost overflow included: none of this frame's key changes is applied. The pads are
        // read next frame, so theirs are not lost.
        if (Lost(result)) {
            keyboard->Acquire();
        }
        return;
    }
    for (DWORD i = 0; i < count; ++i) {
        QueueKeyEvent(static_cast<u8>(events[i].dwOfs), (events[i].dwData & 0x80) != 0);
    }
    PumpGamepads(true);
    ::PollKeyboard();
}

void CloseKeyboard() {
    if (created) {
        CloseGamepads();
    }
    if (keyboard) {
        keyboard->Unacquire();
        keyboard->Release();
        keyboard = nullptr;
    }
    if (input) {
        input->Release();
        input = nullptr;
    }
    created = false;
    ClearKeyEvents();
    ResetHeldInputs();
}

} // namespace Host
