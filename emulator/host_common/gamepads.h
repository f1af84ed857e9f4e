// Every connected gamepad acting as one: the buttons, the left stick (as the D-pad, past a
// dead zone) and the analogue triggers (as buttons) of all controllers are merged, and a
// change of the merged state becomes one key event in the frame's buffer.
#pragma once

#include "core/types.h"

#include <vector>

enum class PadAxis : u8 { LeftX, LeftY, LeftTrigger, RightTrigger };

class GamepadSet {
public:
    void Attach(i32 id);
    // A removed controller lets go of everything it held.
    void Detach(i32 id);
    void SetButton(i32 id, u8 button, bool down);
    void SetAxis(i32 id, PadAxis axis, i16 value);
    // While off, changes are tracked but not queued (the window does not have the keys);
    // turned on again, whatever changed meanwhile is queued, so no button stays stuck.
    void SetDelivering(bool on);
    u32 ControllerCount() const { return static_cast<u32>(controllers.size()); }
    // Bit per PadButton and stick code (host_common/keyboard.h) held by any controller.
    u64 Held() const { return merged; }

private:
    struct Controller {
        i32 id;
        u64 held;
    };
    Controller* Find(i32 id);
    void Set(Controller& controller, u8 code, bool down);
    void Merge();
    void Deliver();

    std::vector<Controller> controllers;
    u64 merged = 0;
    u64 delivered = 0; // the state the key buffer was last told
    bool delivering = true;
};
