// XInput controllers feeding the merged gamepad state. XInput reports whole states, so every
// poll sets every button and axis; only changes become key events.
#include "win32/xinput_gamepads.h"

#include "host_common/gamepads.h"
#include "host_common/key_names.h"

#include <algorithm>
#include <utility>

namespace {

using GetState = DWORD(WINAPI*)(DWORD user, XINPUT_STATE* state);

constexpr std::pair<WORD, PadButton> kButtons[] = {
    {XINPUT_GAMEPAD_A, kPadA},
    {XINPUT_GAMEPAD_B, kPadB},
    {XINPUT_GAMEPAD_X, kPadX},
    {XINPUT_GAMEPAD_Y, kPadY},
    {XINPUT_GAMEPAD_BACK, kPadBack},
    {XINPUT_GAMEPAD_START, kPadStart},
    {XINPUT_GAMEPAD_LEFT_THUMB, kPadLeftStick},
    {XINPUT_GAMEPAD_RIGHT_THUMB, kPadRightStick},
    {XINPUT_GAMEPAD_LEFT_SHOULDER, kPadLeftShoulder},
    {XINPUT_GAMEPAD_RIGHT_SHOULDER, kPadRightShoulder},
    {XINPUT_GAMEPAD_DPAD_UP, kPadUp},
    {XINPUT_GAMEPAD_DPAD_DOWN, kPadDown},
    {XINPUT_GAMEPAD_DPAD_LEFT, kPadLeft},
    {XINPUT_GAMEPAD_DPAD_RIGHT, kPadRight},
};

// Asking XInput about an empty slot is slow on Windows: a missing controller is looked for
// again only every two seconds.
constexpr u32 kRetryFrames = 120;

struct Slot {
    bool connected = false;
    u32 retryIn = 0;
};

HMODULE library = nullptr;
GetState getState = nullptr;
Slot slots[XUSER_MAX_COUNT];
GamepadSet gamepads;

// XInput's stick Y points up, ours down.
i16 Downwards(SHORT up) {
    return static_cast<i16>(std::min(-static_cast<i32>(up), 32767));
}

// Triggers come as 0-255; our axes as 0-32767.
i16 TriggerAxis(BYTE value) {
    return static_cast<i16>(value * 32767 / 255);
}

} // namespace

void ApplyPadState(GamepadSet& set, i32 id, const XINPUT_GAMEPAD& pad) {
    for (auto [mask, button] : kButtons) {
        set.SetButton(id, button, (pad.wButtons & mask) != 0);
    }
    set.SetAxis(id, PadAxis::LeftX, pad.sThumbLX);
    set.SetAxis(id, PadAxis::LeftY, Downwards(pad.sThumbLY));
    set.SetAxis(id, PadAxis::LeftTrigger, TriggerAxis(pad.bLeftTrigger));
    set.SetAxis(id, PadAxis::RightTrigger, TriggerAxis(pad.bRightTrigger));
}

bool OpenGamepads() {
    if (getState) {
        return true;
    }
    // The newest library first; older systems have only the older ones.
    for (const wchar_t* name : {L"xinput1_4.dll", L"xinput1_3.dll", L"xinput9_1_0.dll"}) {
        library = LoadLibraryW(name);
        if (library) {
            break;
        }
    }
    if (!library) {
        return false;
    }
    getState = reinterpret_cast<GetState>(reinterpret_cast<void*>(GetProcAddress(library, "XInputGetState")));
    if (!getState) {
        FreeLibrary(library);
        library = nullptr;
        return false;
    }
    std::fill(std::begin(slots), std::end(slots), Slot{});
    return true;
}

void PumpGamepads(bool deliver) {
    if (!getState) {
        return;
    }
    gamepads.SetDelivering(deliver);
    for (DWORD user = 0; user < XUSER_MAX_COUNT; ++user) {
        Slot& slot = slots[user];
        if (!slot.connected && slot.retryIn > 0) {
            --slot.retryIn;
            continue;
        }
        XINPUT_STATE state{};
        if (getState(user, &state) != ERROR_SUCCESS) {
            if (slot.connected) {
                gamepads.Detach(static_cast<i32>(user)); // lets go of everything it held
                slot.connected = false;
            }
            slot.retryIn = kRetryFrames;
            continue;
        }
        if (!slot.connected) {
            gamepads.Attach(static_cast<i32>(user));
            slot.connected = true;
        }
        ApplyPadState(gamepads, static_cast<i32>(user), state.Gamepad);
    }
}

void CloseGamepads() {
    if (!getState) {
        return;
    }
    gamepads.SetDelivering(false);
    for (DWORD user = 0; user < XUSER_MAX_COUNT; ++user) {
        if (slots[user].connected) {
            gamepads.Detach(static_cast<i32>(user));
        }
    }
    gamepads = GamepadSet(); // the next start begins with nothing held
    FreeLibrary(library);
    library = nullptr;
    getState = nullptr;
}

const GamepadSet& Gamepads() {
    return gamepads;
}

u64 PadButtonsHeld() {
    return gamepads.Held();
}
