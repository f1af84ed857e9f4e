// Gamepads through SDL's virtual joysticks: buttons, the stick and hot-plugging reach KEYINPUT
// through the same per-frame buffer as the keyboard.
#include "bus/memory_regions.h"
#include "core/host.h"
#include "core/machine_state.h"
#include "host_common/gamepads.h"
#include "host_common/key_bindings.h"
#include "host_common/key_names.h"
#include "host_common/keyboard.h"
#include "shell/emulator_window.h"
#include "shell/key_settings_dialog.h"
#include "shell/sdl_gamepads.h"
#include "shell/window_keyboard.h"
#include "shell_fixture.h"

#include <QTest>
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

namespace {

// SDL's axis numbers are narrowed to u8 so they fit VirtualPad::Axis and PadInput::which.
constexpr u8 kAxisLeftX = SDL_CONTROLLER_AXIS_LEFTX, kAxisLeftY = SDL_CONTROLLER_AXIS_LEFTY;
constexpr u8 kAxisLeftTrigger = SDL_CONTROLLER_AXIS_TRIGGERLEFT,
             kAxisRightTrigger = SDL_CONTROLLER_AXIS_TRIGGERRIGHT;

// KEYINPUT is read little-endian from the machine's I/O register bytes. It is active-low: 0x03FF
// means every key is up, and a pressed key clears its bit, so A alone (bit 0) gives 0x03FE.
u16 KeyInput() {
    return bus::LoadLe<u16>(&Machine.IoRegisters[0x130]);
}

// A controller SDL maps button for button and axis for axis, plugged in while it lives.
class VirtualPad {
public:
    // The masks set one bit per axis and per button, so every controller axis and button exists
    // and SDL treats the joystick as a game controller. If attaching or opening fails, joystick
    // stays null, Plugged reports false, and SetUp turns that into a failed assertion carrying
    // SDL's error.
    VirtualPad() {
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.axis_mask = (1u << SDL_CONTROLLER_AXIS_MAX) - 1;
        desc.button_mask = (1u << SDL_CONTROLLER_BUTTON_MAX) - 1;
        desc.name = "Palimar test pad";
        // SDL_JoystickAttachVirtualEx returns the new device index, or a negative value on
        // failure.
        int index = SDL_JoystickAttachVirtualEx(&desc);
        joystick = index >= 0 ? SDL_JoystickOpen(index) : nullptr;
        if (joystick) {
            // The instance id stays with the device even when its index shifts, so Unplug later
            // finds the device by this id.
            id = SDL_JoystickInstanceID(joystick);
            // Triggers map the whole axis to 0..32767: at rest they sit at the bottom.
            Axis(kAxisLeftTrigger, -32768);
            Axis(kAxisRightTrigger, -32768);
        }
    }
    // Unplug returns early once joystick is null, so a pad that a test already unplugged is not
    // detached a second time here.
    ~VirtualPad() { Unplug(); }

    bool Plugged() const { return joystick != nullptr; }
    void Button(u8 button, bool down) { SDL_JoystickSetVirtualButton(joystick, button, down); }
    void Axis(u8 axis, i16 value) { SDL_JoystickSetVirtualAxis(joystick, axis, value); }
    // The handle is closed first. The device list is then searched for the saved instance id,
    // because the index given at attach time may have moved after other pads came or went.
    void Unplug() {
        if (!joystick) {
            return;
        }
        SDL_JoystickClose(joystick);
        joystick = nullptr;
        for (int i = 0; i < SDL_NumJoysticks(); ++i) {
            if (SDL_JoystickGetDeviceInstanceID(i) == id) {
                SDL_JoystickDetachVirtual(i);
            }
        }
    }

private:
    SDL_Joystick* joystick = nullptr;
    SDL_JoystickID id = -1;
};

class Gamepad : public ::testing::Test {
protected:
    // Order matters here. KEYINPUT is preset to all keys up so the first Frame can be compared
    // with 0x03FF. The window is made current and active before InitKeyboard, because input waits
    // while another window is active. The pad is attached after InitKeyboard, so it arrives as a
    // hot-plugged device that ControllerCount must already report.
    void SetUp() override {
        ResetShellMachine();
        // Every expected KEYINPUT value below assumes these default bindings.
        ApplyKeyBindings(DefaultKeyBindings());
        bus::StoreLe<u16>(&Machine.IoRegisters[0x130], 0x03FF);
        SDL_SetHint(SDL_HINT_JOYSTICK_HIDAPI, "0"); // nothing but the virtual pads
        window = std::make_unique<EmulatorWindow>();
        SetCurrentWindow(window.get());
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        ASSERT_EQ(InitKeyboard(), 1);
        pad = std::make_unique<VirtualPad>();
        ASSERT_TRUE(pad->Plugged()) << SDL_GetError();
        ASSERT_EQ(Frame(), 0x03FF);
        ASSERT_EQ(Gamepads().ControllerCount(), 1u);
    }
    // The pad is destroyed first, so its virtual device is detached before the keyboard and
    // gamepads are released.
    void TearDown() override {
        pad.reset();
        ReleaseKeyboard();
        SetCurrentWindow(nullptr);
    }

    // One frame's end: the gamepads are read and everything is folded into KEYINPUT.
    static u16 Frame() {
        Host::PollKeyboard();
        return KeyInput();
    }

    std::unique_ptr<EmulatorWindow> window;
    std::unique_ptr<VirtualPad> pad;
};

// One step applied to the pad. axis picks Axis or Button, and which is the axis number or the
// button number.
struct PadInput {
    bool axis;
    u8 which;
    i16 value; // a button: 1 down, 0 up
};

// The inputs are applied in order, and keyInput is what KEYINPUT must read after one frame.
struct PadCase {
    const char* name;
    std::vector<PadInput> inputs;
    u16 keyInput;
};

PadInput Press(u8 button) {
    return {false, button, 1};
}

PadInput Move(u8 axis, i16 value) {
    return {true, axis, value};
}

class GamepadInputs : public Gamepad, public ::testing::WithParamInterface<PadCase> {};

// KEYINPUT must stay untouched until Frame runs. For example, Dpad presses Up (bit 6) and Left
// (bit 5), so 0x03FF loses 0x40 and 0x20 and becomes 0x039F.
TEST_P(GamepadInputs, ReachKeyinputAtTheNextFrame) {
    for (const PadInput& input : GetParam().inputs) {
        input.axis ? pad->Axis(input.which, input.value) : pad->Button(input.which, input.value != 0);
    }
    EXPECT_EQ(KeyInput(), 0x03FF) << "changed before the frame's end";
    EXPECT_EQ(Frame(), GetParam().keyInput);
}

// StickUpLeft gives the same 0x039F as the D-pad, so X at -30000 and Y at -32768 read as Left and
// Up. Shoulders clears bits 8 and 9, giving 0x00FF. UnboundButton and TriggerUnbound leave every
// key up because the defaults bind nothing to them.
INSTANTIATE_TEST_SUITE_P(
    Cases, GamepadInputs,
    ::testing::Values(PadCase{"SouthIsA", {Press(kPadA)}, 0x03FE}, PadCase{"EastIsB", {Press(kPadB)}, 0x03FD},
                      PadCase{"StartAndBack", {Press(kPadStart), Press(kPadBack)}, 0x03F3},
                      PadCase{"Shoulders", {Press(kPadLeftShoulder), Press(kPadRightShoulder)}, 0x00FF},
                      PadCase{"Dpad", {Press(kPadUp), Press(kPadLeft)}, 0x039F},
                      PadCase{"UnboundButton", {Press(kPadY), Press(kPadGuide)}, 0x03FF},
                      PadCase{"StickRight", {Move(kAxisLeftX, 30000)}, 0x03EF},
                      PadCase{"StickUpLeft", {Move(kAxisLeftX, -30000), Move(kAxisLeftY, -32768)}, 0x039F},
                      PadCase{"StickDown", {Move(kAxisLeftY, 32767)}, 0x037F},
                      PadCase{
                          "StickInTheDeadZone", {Move(kAxisLeftX, 11000), Move(kAxisLeftY, -11000)}, 0x03FF},
                      PadCase{"TriggerUnbound", {Move(kAxisLeftTrigger, 32767)}, 0x03FF}),
    [](const auto& info) { return std::string(info.param.name); });

// The stick has two thresholds. 14000 does not press Right but 20000 does. Once Right is pressed,
// 13000 still holds it and 11000 lets it go.
TEST_F(Gamepad, StickLetsGoBelowTheDeadZoneOnly) {
    const std::pair<i16, u16> steps[] = {{14000, 0x03FF}, {20000, 0x03EF}, {13000, 0x03EF}, {11000, 0x03FF}};
    for (auto [value, keyInput] : steps) {
        pad->Axis(kAxisLeftX, value);
        EXPECT_EQ(Frame(), keyInput) << value;
    }
}

// Right stays held while any source holds it. Returning the stick to 0 keeps 0x03EF until the
// D-pad button is released as well.
TEST_F(Gamepad, StickAndDpadHoldTheDirectionTogether) {
    pad->Axis(kAxisLeftX, 30000);
    pad->Button(kPadRight, true);
    EXPECT_EQ(Frame(), 0x03EF);
    pad->Axis(kAxisLeftX, 0);
    EXPECT_EQ(Frame(), 0x03EF) << "the D-pad still holds Right";
    pad->Button(kPadRight, false);
    EXPECT_EQ(Frame(), 0x03FF);
}

// Hot-plugging works both ways. A second pad counts at once. Unplugging it while B is held
// releases B at the next frame. After both pads are gone, a newly attached pad is picked up again,
// and Start (bit 3) gives 0x03F7.
TEST_F(Gamepad, PluggedInAndRemovedWhileRunning) {
    VirtualPad second;
    ASSERT_TRUE(second.Plugged());
    second.Button(kPadB, true);
    EXPECT_EQ(Frame(), 0x03FD);
    EXPECT_EQ(Gamepads().ControllerCount(), 2u);

    second.Unplug(); // while B is held: the removal lets go of it
    EXPECT_EQ(Frame(), 0x03FF);
    EXPECT_EQ(Gamepads().ControllerCount(), 1u);

    pad->Button(kPadA, true);
    EXPECT_EQ(Frame(), 0x03FE) << "the other pad still plays";
    pad->Unplug();
    EXPECT_EQ(Frame(), 0x03FF);
    EXPECT_EQ(Gamepads().ControllerCount(), 0u);

    VirtualPad again;
    again.Button(kPadStart, true);
    EXPECT_EQ(Frame(), 0x03F7);
}

// Pads are combined: A stays down while either pad holds it and goes up only when the last one
// lets go.
TEST_F(Gamepad, SeveralPadsActAsOne) {
    VirtualPad second;
    pad->Button(kPadA, true);
    EXPECT_EQ(Frame(), 0x03FE);
    second.Button(kPadA, true);
    EXPECT_EQ(Frame(), 0x03FE);
    second.Button(kPadA, false);
    EXPECT_EQ(Frame(), 0x03FE) << "the first pad still holds A";
    pad->Button(kPadA, false);
    EXPECT_EQ(Frame(), 0x03FF);
}

// The same combining spans pad and keyboard. K is A's default key, so releasing the pad button
// alone keeps bit 0 cleared.
TEST_F(Gamepad, PadAndKeyboardHoldOneKeyTogether) {
    QueueKeyEvent(0x25, true); // K
    pad->Button(kPadA, true);
    EXPECT_EQ(Frame(), 0x03FE);
    pad->Button(kPadA, false);
    EXPECT_EQ(Frame(), 0x03FE);
    QueueKeyEvent(0x25, false);
    EXPECT_EQ(Frame(), 0x03FF);
}

// The pad is read several times within one frame, as a fast press and release would be.
TEST_F(Gamepad, PressAndReleaseWithinOneFrameFollowTheKeyboardRules) {
    // PumpGamepads reads the pad mid-frame and queues the press; Frame then reads the release.
    // Both events land in one frame, and the key ends up released.
    pad->Button(kPadA, true);
    PumpGamepads(true);
    pad->Button(kPadA, false);
    EXPECT_EQ(Frame(), 0x03FF) << "both events applied in order";

    // Each tap queues a press and a release, and the final B press adds one more event. 15 taps
    // give 31 events, which all apply and leave B held. 16 taps give 33, which overflow, so the
    // frame applies none of them, not even B.
    auto taps = [&](u32 count) {
        for (u32 i = 0; i < count; ++i) {
            pad->Button(kPadA, true);
            PumpGamepads(true);
            pad->Button(kPadA, false);
            PumpGamepads(true);
        }
        pad->Button(kPadB, true);
    };
    taps(15); // 31 events: all applied
    EXPECT_EQ(Frame(), 0x03FD);
    pad->Button(kPadB, false);
    EXPECT_EQ(Frame(), 0x03FF);
    taps(16); // 33 events: an overflow, none applied
    EXPECT_EQ(Frame(), 0x03FF);
}

TEST_F(Gamepad, RemappedButtonsPlayTheirKeys) {
    // PadMap is indexed by KEYINPUT bit. A (bit 0) now takes Y, so the pad's A button does
    // nothing. R (bit 8) takes the right trigger, driven here through its axis. Only bits 0 and 8
    // clear, giving 0x02FE.
    Machine.PadMap[0] = kPadY;
    Machine.PadMap[8] = kPadRightTrigger;
    pad->Button(kPadA, true);
    pad->Button(kPadY, true);
    pad->Axis(kAxisRightTrigger, 32767);
    EXPECT_EQ(Frame(), 0x02FE);
}

// Unlike a key, a button held or let go meanwhile counts once the window is back: the pads
// are read all along, so nothing stays stuck after a pad is unplugged in another window.
TEST_F(Gamepad, WhileTheWindowIsInactiveChangesWaitForItsReturn) {
    pad->Button(kPadB, true);
    EXPECT_EQ(Frame(), 0x03FD);
    QWidget other;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    pad->Button(kPadA, true);
    pad->Button(kPadB, false);
    // While the other window is active, frames keep the state from before: B still reads down
    // although it was released, and A is not seen.
    EXPECT_EQ(Frame(), 0x03FD);
    EXPECT_EQ(Frame(), 0x03FD);

    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    EXPECT_EQ(Frame(), 0x03FD) << "the poll that takes the keys back reads nothing";
    EXPECT_EQ(Frame(), 0x03FE);
}

TEST_F(Gamepad, KeyDialogTakesTheNextButton) {
    // The button held before StartCapture is ignored. Capture ends on the left-stick press, which
    // is polled for about 2000 ms at most, and the dialog's bindings record it for bit 0.
    KeySettingsDialog dialog(window.get());
    dialog.show();
    pad->Button(kPadX, true); // held before the cell waits: does not count
    dialog.StartCapture(0, static_cast<int>(BindingColumn::Pad));
    QTest::qWait(50);
    EXPECT_TRUE(dialog.Capturing());
    pad->Button(kPadLeftStick, true);
    for (int waited = 0; waited < 2000 && dialog.Capturing(); waited += 10) {
        QTest::qWait(10);
    }
    EXPECT_FALSE(dialog.Capturing());
    EXPECT_EQ(dialog.Bindings().pad[0], kPadLeftStick);
    dialog.reject();
}

// Mappings for controllers SDL does not know: from the file beside the settings and from
// the environment, both read when the gamepads are opened.
TEST_F(Gamepad, MappingsOfTheFileAndTheEnvironmentAreRead) {
    // The pad and the keyboard are released first so that the following InitKeyboard opens the
    // gamepads again and takes in the new mappings.
    pad.reset();
    ReleaseKeyboard();
    const char* fileGuid = "03000000504c00005445535400000000";
    const char* environmentGuid = "03000000504c00005445535400000001";
    std::filesystem::path file = GamepadMappingFile();
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << fileGuid << ",Palimar file pad,a:b1,b:b0,platform:Linux,\n";
    std::string environment = std::string(environmentGuid) + ",Palimar environment pad,a:b0,b:b1,";
    setenv("SDL_GAMECONTROLLERCONFIG", environment.c_str(), 1);
    ASSERT_EQ(InitKeyboard(), 1);
    // The variable and the file are removed right after InitKeyboard. The mappings remain loaded
    // in SDL, which the loop checks, and no later test sees the file or the variable.
    unsetenv("SDL_GAMECONTROLLERCONFIG");
    std::filesystem::remove(file);
    for (auto [guid, name] :
         {std::pair{fileGuid, "Palimar file pad"}, {environmentGuid, "Palimar environment pad"}}) {
        // SDL returns a mapping string that the caller frees with SDL_free. Each mapping must
        // contain the name given to it.
        char* mapping = SDL_GameControllerMappingForGUID(SDL_JoystickGetGUIDFromString(guid));
        ASSERT_NE(mapping, nullptr) << name;
        EXPECT_NE(std::string(mapping).find(name), std::string::npos);
        SDL_free(mapping);
    }
}

} // namespace
