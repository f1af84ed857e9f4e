// Window key events by scan code, folded into KEYINPUT once per frame, and F12 dumps.
#include "bus/memory_regions.h"
#include "core/host.h"
#include "core/log.h"
#include "core/machine_state.h"
#include "host_common/key_bindings.h"
#include "host_common/keyboard.h"
#include "shell/configuration.h"
#include "shell/emulator_window.h"
#include "shell/window_keyboard.h"
#include "shell_fixture.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTest>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace {

// Scan codes the tests use with the default bindings: K is A, J is B, W and S are Up and Down, X
// is A's alternate and Q is unbound.
constexpr u8 kK = 0x25, kJ = 0x24, kW = 0x11, kS = 0x1F, kQ = 0x10, kX = 0x2D, kSpace = 0x39;
// Linux key numbers of keys whose scan code differs (the arrows) or is shared (Enter, Backspace).
constexpr u8 kLinuxUp = 103, kLinuxLeft = 105, kLinuxEnter = 28, kLinuxBackspace = 14;

// KEYINPUT is read little-endian at offset 0x130. Its bits are active low, so 0x03FF means no key
// is held and a held key clears its bit.
u16 KeyInput() {
    return bus::LoadLe<u16>(&Machine.IoRegisters[0x130]);
}

class WindowKeyboard : public ::testing::Test {
protected:
    void SetUp() override {
        ResetShellMachine();
        ApplyKeyBindings(DefaultKeyBindings());
        // Every test starts with all ten keys released. KEYCNT gets a sentinel so a test can tell
        // that polling writes only KEYINPUT.
        bus::StoreLe<u16>(&Machine.IoRegisters[0x130], 0x03FF);
        bus::StoreLe<u16>(&Machine.IoRegisters[0x132], 0x4321); // KEYCNT, never touched
        window = std::make_unique<EmulatorWindow>();
        // The window is made current and active before InitKeyboard, and the tests require
        // InitKeyboard to return 1 and the keyboard to be acquired.
        SetCurrentWindow(window.get());
        Activate(window.get());
        ASSERT_EQ(InitKeyboard(), 1);
        ASSERT_TRUE(KeyboardAcquired());
    }
    void TearDown() override {
        ReleaseKeyboard();
        SetCurrentWindow(nullptr);
    }

    static void Activate(QWidget* widget) {
        widget->show();
        widget->activateWindow();
        // Waits until the widget is really active. A failed assert returns from the helper and
        // leaves the test to stop on its later checks.
        ASSERT_TRUE(QTest::qWaitForWindowActive(widget));
    }

    // A key event as the X server delivers it: the scan code plus 8.
    void Key(u8 scanCode, bool down, bool autoRepeat = false) {
        // Qt key 0 leaves the native code, scan code plus 8, as the only way to tell the key.
        // autoRepeat marks the events a held key repeats.
        QKeyEvent event(down ? QEvent::KeyPress : QEvent::KeyRelease, 0, Qt::NoModifier, scanCode + 8u, 0, 0,
                        QString(), autoRepeat);
        QApplication::sendEvent(window.get(), &event);
    }

    std::unique_ptr<EmulatorWindow> window;
};

struct KeyScript {
    const char* name;
    std::vector<std::pair<u8, bool>> events;
    u16 keyInput;
};

class WindowKeyScript : public WindowKeyboard, public ::testing::WithParamInterface<KeyScript> {};

// Events are only buffered: KEYINPUT must read 0x03FF until PollKeyboard folds them in, and KEYCNT
// keeps its sentinel.
TEST_P(WindowKeyScript, ReachesKeyinputAtTheNextPoll) {
    for (auto [scanCode, down] : GetParam().events) {
        Key(scanCode, down);
    }
    EXPECT_EQ(KeyInput(), 0x03FF) << "changed before the frame's poll";
    Host::PollKeyboard();
    EXPECT_EQ(KeyInput(), GetParam().keyInput);
    EXPECT_EQ(bus::LoadLe<u16>(&Machine.IoRegisters[0x132]), 0x4321);
}

// Alternates press and release, starting with a press, so an odd count ends with the key held and
// an even count with it released.
std::vector<std::pair<u8, bool>> Toggles(u8 scanCode, u32 count) {
    std::vector<std::pair<u8, bool>> events;
    for (u32 i = 0; i < count; ++i) {
        events.push_back({scanCode, i % 2 == 0});
    }
    return events;
}

// Appends a press of another key, making the event count one larger.
std::vector<std::pair<u8, bool>> Then(std::vector<std::pair<u8, bool>> events, u8 scanCode) {
    events.push_back({scanCode, true});
    return events;
}

// A clears bit 0 to give 0x03FE. Up and Down together clear bits 6 and 7 to give 0x033F.
// Toggles(kK, 31) plus J is 32 events with K held and J pressed, so 0x03FC. Toggles(kK, 32) plus J
// is 33 events, and the expected 0x03FF shows none of that frame's events taking effect.
INSTANTIATE_TEST_SUITE_P(
    Scripts, WindowKeyScript,
    ::testing::Values(KeyScript{"PressA", {{kK, true}}, 0x03FE},
                      KeyScript{"PressAndReleaseInOneFrame", {{kK, true}, {kK, false}}, 0x03FF},
                      KeyScript{"UpAndDownTogether", {{kW, true}, {kS, true}}, 0x033F},
                      KeyScript{"UnmappedKey", {{kQ, true}}, 0x03FF},
                      KeyScript{"ArrowsAreTheDpad", {{kLinuxUp, true}, {kLinuxLeft, true}}, 0x039F},
                      KeyScript{"XIsA", {{kX, true}}, 0x03FE},
                      KeyScript{"EnterIsStart", {{kLinuxEnter, true}}, 0x03F7},
                      KeyScript{"BackspaceIsSelect", {{kLinuxBackspace, true}}, 0x03FB},
                      KeyScript{"OneOfTwoHeldKeysReleased", {{kK, true}, {kX, true}, {kK, false}}, 0x03FE},
                      KeyScript{
                          "BothHeldKeysReleased", {{kK, true}, {kX, true}, {kX, false}, {kK, false}}, 0x03FF},
                      KeyScript{"ThirtyTwoEventsApply", Then(Toggles(kK, 31), kJ), 0x03FC},
                      KeyScript{"ThirtyThreeEventsOverflow", Then(Toggles(kK, 32), kJ), 0x03FF}),
    [](const auto& info) { return std::string(info.param.name); });

// After A is held and polled, 80 repeat events arrive. The expected 0x03FC shows they were not
// counted: A stays held and J adds B.
TEST_F(WindowKeyboard, AutoRepeatIsNoEvent) {
    Key(kK, true);
    Host::PollKeyboard();
    for (int i = 0; i < 40; ++i) {
        Key(kK, false, true); // a held key's repeats would otherwise overflow the buffer
        Key(kK, true, true);
    }
    Key(kJ, true);
    Host::PollKeyboard();
    EXPECT_EQ(KeyInput(), 0x03FC);
}

TEST_F(WindowKeyboard, EventWithoutNativeCodeUsesTheKey) {
    // A native code of 0 leaves only the Qt key to go by. U gives 0x01FF, with bit 9, L, cleared.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_U, Qt::NoModifier, 0, 0, 0);
    QApplication::sendEvent(window.get(), &press);
    Host::PollKeyboard();
    EXPECT_EQ(KeyInput(), 0x01FF); // L
}

TEST_F(WindowKeyboard, EventWithoutNativeCodeFindsTheArrows) {
    // Down is found from Qt::Key_Down alone and clears bit 7, giving 0x037F.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier, 0, 0, 0);
    QApplication::sendEvent(window.get(), &press);
    Host::PollKeyboard();
    EXPECT_EQ(KeyInput(), 0x037F);
}

TEST_F(WindowKeyboard, RemappedKeysReplaceTheDefaults) {
    // The settings are read into the bindings and then deleted, so they only affect this test. A
    // moves to Space with no alternate and B moves to K, leaving X and J unbound. K and Space then
    // give B and A, 0x03FC.
    WriteSettings({{"KeyA", "Space"}, {"AltKeyA", ""}, {"KeyB", "K"}});
    ReadConfiguration();
    RemoveSettings();
    Key(kX, true);
    Key(kJ, true);
    Host::PollKeyboard();
    EXPECT_EQ(KeyInput(), 0x03FF) << "A's alternate cleared, B's key moved away from J";
    Key(kK, true);
    Key(kSpace, true);
    Host::PollKeyboard();
    EXPECT_EQ(KeyInput(), 0x03FC);
}

TEST_F(WindowKeyboard, KeyHeldWhileTheFocusLeavesStaysPressed) {
    Key(kK, true);
    Host::PollKeyboard();
    ASSERT_EQ(KeyInput(), 0x03FE);

    // Once another widget is active the keyboard is no longer acquired, and a release sent
    // meanwhile is not applied, so A stays held.
    QWidget other;
    Activate(&other);
    EXPECT_FALSE(KeyboardAcquired());
    Key(kK, false); // the release goes elsewhere
    Host::PollKeyboard();
    EXPECT_EQ(KeyInput(), 0x03FE);

    Activate(window.get());
    Host::PollKeyboard(); // acquires, reads nothing yet
    EXPECT_TRUE(KeyboardAcquired());
    EXPECT_EQ(KeyInput(), 0x03FE);
    // A press and release in one frame leaves the key released, which ends the stale hold.
    Key(kK, true);
    Key(kK, false);
    Host::PollKeyboard();
    EXPECT_EQ(KeyInput(), 0x03FF);
}

TEST_F(WindowKeyboard, F12LogsEveryEventAndDumpsOnPress) {
    // The frame counter appears in each log line as eight hex digits. Setting the first and last
    // bytes lets the file checks show that each dump covers its whole memory.
    Machine.FrameCounter = 0x1F4;
    Machine.Vram[0] = 0x12;
    Machine.Vram[sizeof(Machine.Vram) - 1] = 0x34;
    Machine.Oam[5] = 0x56;
    Machine.Ewram[sizeof(Machine.Ewram) - 1] = 0x78;
    Key(kScanF12, true);
    Key(kScanF12, false);
    Host::PollKeyboard();

    // Press and release each log a line. Only the press writes VRAM, OAM and EWRAM to files of
    // 98304, 1024 and 262144 bytes, and F12 never reaches KEYINPUT.
    EXPECT_EQ(LogContents(), "\n Fr:000001F4\n Fr:000001F4");
    EXPECT_EQ(KeyInput(), 0x03FF);
    auto bytes = [](const u8* data, size_t size) {
        return std::string(reinterpret_cast<const char*>(data), size);
    };
    EXPECT_EQ(ReadFile(DataFilePath("VRAM.BIN")), bytes(Machine.Vram, 98304));
    EXPECT_EQ(ReadFile(DataFilePath("OAM.BIN")), bytes(Machine.Oam, 1024));
    EXPECT_EQ(ReadFile(DataFilePath("EXWRAM.BIN")), bytes(Machine.Ewram, 262144));
}

TEST_F(WindowKeyboard, F12ReleaseAloneOnlyLogs) {
    Machine.FrameCounter = 7;
    // A release with no press logs its line but writes no dump, so the VRAM file reads as empty.
    Key(kScanF12, false);
    Host::PollKeyboard();
    EXPECT_EQ(LogContents(), "\n Fr:00000007");
    EXPECT_EQ(ReadFile(DataFilePath("VRAM.BIN")), "");
}

} // namespace
