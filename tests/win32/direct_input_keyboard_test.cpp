// The DirectInput keyboard and the XInput gamepads under Wine (no key is pressed, no controller
// plugged in), and XInput's states in our button numbering.
#include "bus/io_memory.h"
#include "core/host.h"
#include "core/machine_state.h"
#include "hidden_window.h"
#include "host_common/gamepads.h"
#include "host_common/key_bindings.h"
#include "host_common/key_names.h"
#include "host_common/keyboard.h"
#include "win32/xinput_gamepads.h"

#include <gtest/gtest.h>

namespace {

// KEYINPUT is active-low: 0x03FF means all ten keys are released, and a pressed key clears its
// bit.
constexpr u32 kKeyInput = 0x130;

// Mask of one button number in the 64-bit set that Held() returns; code must be below 64.
u64 Bit(u32 code) {
    return u64{1} << code;
}

TEST(DirectInputKeyboard, OpensOnAHiddenWindowAndPollsWithoutEvents) {
    HiddenWindow window;
    LogFolder log("direct-input");
    ApplyKeyBindings(DefaultKeyBindings());
    // Preset to all released, so any bit that polling cleared would show in the check below.
    io::Store16(kKeyInput, 0x03FF);
    ASSERT_TRUE(Host::OpenKeyboard()) << log.Text();
    for (int frame = 0; frame < 5; ++frame) {
        Host::PollKeyboard(); // the hidden window is not in the foreground: acquiring fails quietly
    }
    EXPECT_EQ(io::Stored16(kKeyInput), 0x03FF);
    EXPECT_EQ(Gamepads().ControllerCount(), 0u);
    Host::CloseKeyboard();
    // Polling after closing must leave the key state and the log untouched.
    Host::PollKeyboard(); // closed: nothing happens
    EXPECT_EQ(log.Text(), "");
}

TEST(DirectInputKeyboard, WithoutAWindowTheCooperativeLevelFailsWithItsLine) {
    LogFolder log("direct-input-no-window");
    // With no device window, OpenKeyboard fails at the cooperative-level step and logs exactly one
    // warning line.
    SetDeviceWindow(nullptr);
    EXPECT_FALSE(Host::OpenKeyboard());
    Host::CloseKeyboard();
    EXPECT_EQ(log.Text(), " WARNING: Unable to set cooperative level\n");
}

struct PadCase {
    const char* name;
    XINPUT_GAMEPAD pad;
    u64 held;
};

// Triggers at 255 and 200 count as held while 40 and 60 do not; stick values of ±30000 or more
// count, but ±8000 lies in the dead zone. The cases place left at kPadStickRight + 1, up at + 2
// and down at + 3.
const PadCase kPadCases[] = {
    {"nothing", {}, 0},
    {"A", {XINPUT_GAMEPAD_A, 0, 0, 0, 0, 0, 0}, Bit(kPadA)},
    {"B and Y", {XINPUT_GAMEPAD_B | XINPUT_GAMEPAD_Y, 0, 0, 0, 0, 0, 0}, Bit(kPadB) | Bit(kPadY)},
    {"Back and Start",
     {XINPUT_GAMEPAD_BACK | XINPUT_GAMEPAD_START, 0, 0, 0, 0, 0, 0},
     Bit(kPadBack) | Bit(kPadStart)},
    {"shoulders",
     {XINPUT_GAMEPAD_LEFT_SHOULDER | XINPUT_GAMEPAD_RIGHT_SHOULDER, 0, 0, 0, 0, 0, 0},
     Bit(kPadLeftShoulder) | Bit(kPadRightShoulder)},
    {"D-pad up and left",
     {XINPUT_GAMEPAD_DPAD_UP | XINPUT_GAMEPAD_DPAD_LEFT, 0, 0, 0, 0, 0, 0},
     Bit(kPadUp) | Bit(kPadLeft)},
    {"D-pad down and right",
     {XINPUT_GAMEPAD_DPAD_DOWN | XINPUT_GAMEPAD_DPAD_RIGHT, 0, 0, 0, 0, 0, 0},
     Bit(kPadDown) | Bit(kPadRight)},
    {"stick clicks",
     {XINPUT_GAMEPAD_LEFT_THUMB | XINPUT_GAMEPAD_RIGHT_THUMB, 0, 0, 0, 0, 0, 0},
     Bit(kPadLeftStick) | Bit(kPadRightStick)},
    {"triggers pulled", {0, 255, 200, 0, 0, 0, 0}, Bit(kPadLeftTrigger) | Bit(kPadRightTrigger)},
    {"triggers touched", {0, 40, 60, 0, 0, 0, 0}, 0},
    // XInput's stick points up for positive Y.
    {"stick right and up", {0, 0, 0, 30000, 30000, 0, 0}, Bit(kPadStickRight) | Bit(kPadStickRight + 2)},
    {"stick fully left and down",
     {0, 0, 0, -32768, -32768, 0, 0},
     Bit(kPadStickRight + 1) | Bit(kPadStickRight + 3)},
    {"stick in the dead zone", {0, 0, 0, 8000, -8000, 0, 0}, 0},
    {"right stick moves nothing", {0, 0, 0, 0, 0, 30000, -30000}, 0},
};

TEST(XInputGamepads, StatesBecomeOurButtons) {
    for (const PadCase& c : kPadCases) {
        // A fresh set for each case keeps one case's held buttons from carrying into the next.
        GamepadSet set;
        set.SetDelivering(false);
        set.Attach(0);
        ApplyPadState(set, 0, c.pad);
        EXPECT_EQ(set.Held(), c.held) << c.name;
    }
}

// A button on the pad plays its GBA key through the same buffer and fold as the keyboard, with
// the default pad bindings.
TEST(XInputGamepads, APadButtonPlaysItsKeyWithTheDefaultBindings) {
    // Resets the bindings, the queued key events and the held inputs, so state left by earlier
    // tests cannot change KEYINPUT.
    ApplyKeyBindings(DefaultKeyBindings());
    ClearKeyEvents();
    ResetHeldInputs();
    io::Store16(kKeyInput, 0x03FF);
    GamepadSet set;
    set.Attach(1);
    XINPUT_GAMEPAD pad{};
    pad.wButtons = XINPUT_GAMEPAD_A;
    pad.sThumbLY = 32767; // up
    ApplyPadState(set, 1, pad);
    PollKeyboard();
    // Pad A clears bit 0 (A) and the stick pushed up clears bit 6 (Up); every other key stays
    // released.
    EXPECT_EQ(io::Stored16(kKeyInput), 0x03FF & ~(1u << 0) & ~(1u << 6));
    // An all-zero pad state releases both, bringing KEYINPUT back to 0x03FF.
    ApplyPadState(set, 1, XINPUT_GAMEPAD{});
    PollKeyboard();
    EXPECT_EQ(io::Stored16(kKeyInput), 0x03FF);
}

} // namespace
