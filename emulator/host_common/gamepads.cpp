// Merging controllers and turning analogue axes into buttons. The axes have a dead zone and
// a lower release than press threshold, so a stick resting near the edge does not chatter
// and fill the frame's event buffer.
#include "host_common/gamepads.h"

#include "host_common/key_names.h"
#include "host_common/keyboard.h"

#include <algorithm>

namespace {

constexpr i32 kPressThreshold = 16000; // of 32767: half way
constexpr i32 kReleaseThreshold = 12000;

bool HasCode(u64 held, u8 code) {
    return (held >> code) & 1;
}

// Whether an axis direction is held after moving to `amount` (0..32767 in that direction).
bool PastThreshold(bool wasHeld, i32 amount) {
    return amount > (wasHeld ? kReleaseThreshold : kPressThreshold);
}

} // namespace

GamepadSet::Controller* GamepadSet::Find(i32 id) {
    auto found = std::find_if(controllers.begin(), controllers.end(),
                              [id](const Controller& controller) { return controller.id == id; });
    return found == controllers.end() ? nullptr : &*found;
}

void GamepadSet::Attach(i32 id) {
    if (!Find(id)) {
        controllers.push_back({id, 0});
    }
}

void GamepadSet::Detach(i32 id) {
    std::erase_if(controllers, [id](const Controller& controller) { return controller.id == id; });
    Merge();
}

void GamepadSet::SetButton(i32 id, u8 button, bool down) {
    if (Controller* controller = Find(id); controller && button < kPadButtonCount) {
        Set(*controller, button, down);
    }
}

void GamepadSet::SetAxis(i32 id, PadAxis axis, i16 value) {
    Controller* controller = Find(id);
    if (!controller) {
        return;
    }
    // Stick axes point right and down for positive values.
    auto direction = [&](u8 code, i32 amount) {
        Set(*controller, code, PastThreshold(HasCode(controller->held, code), amount));
    };
    switch (axis) {
    case PadAxis::LeftX:
        direction(kPadStickRight, value);
        direction(kPadStickRight + 1, -static_cast<i32>(value));
        break;
    case PadAxis::LeftY:
        direction(kPadStickRight + 3, value);
        direction(kPadStickRight + 2, -static_cast<i32>(value));
        break;
    case PadAxis::LeftTrigger:
        direction(kPadLeftTrigger, value);
        break;
    case PadAxis::RightTrigger:
        direction(kPadRightTrigger, value);
        break;
    }
}

void GamepadSet::Set(Controller& controller, u8 code, bool down) {
    u64 bit = u64{1} << code;
    controller.held = down ? controller.held | bit : controller.held & ~bit;
    Merge();
}

void GamepadSet::SetDelivering(bool on) {
    delivering = on;
    if (on) {
        Deliver();
    }
}

void GamepadSet::Merge() {
    merged = 0;
    for (const Controller& controller : controllers) {
        merged |= controller.held;
    }
    if (delivering) {
        Deliver();
    }
}

void GamepadSet::Deliver() {
    u64 changed = merged ^ delivered;
    for (u8 code = 0; changed; ++code, changed >>= 1) {
        if (changed & 1) {
            QueuePadEvent(code, HasCode(merged, code));
        }
    }
    delivered = merged;
}
