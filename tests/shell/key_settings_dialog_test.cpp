// The key dialog: keys taken by another GBA key or by the emulator are refused with a message,
// a new key is stored and put into effect, Escape cancels, and the defaults come back.
#include "core/machine_state.h"
#include "host_common/key_bindings.h"
#include "host_common/key_names.h"
#include "shell/emulator_window.h"
#include "shell/key_settings_dialog.h"
#include "shell_fixture.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

namespace {

// Linux key numbers (the X11 key code less 8).
constexpr u8 kLinuxJ = 36, kLinuxF12 = 88, kLinuxUp = 103, kLinuxEnter = 28, kLinuxSpace = 57, kLinuxTab = 15,
             kLinuxEscape = 1;

// Each test opens a fresh dialog over the default bindings with no stored settings, so every table
// starts the same, and TearDown removes any settings a test wrote before the next test runs.
class KeyDialog : public ::testing::Test {
protected:
    void SetUp() override {
        ResetShellMachine();
        RemoveSettings();
        ApplyKeyBindings(DefaultKeyBindings());
        dialog = std::make_unique<KeySettingsDialog>(nullptr);
        dialog->show();
        // Clicks and key events need a mapped window, and the assert ends SetUp early if the
        // dialog never appears.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
    }
    void TearDown() override { RemoveSettings(); }

    // A key pressed while the table has the focus, as the X server delivers it.
    void Press(u8 linuxKey, Qt::Key key = Qt::Key_unknown) {
        // The native scan code is the Linux key number plus 8. The Qt key defaults to Key_unknown,
        // so unless a test passes one, the dialog can only go by the native code.
        QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier, linuxKey + 8u, 0, 0);
        QApplication::sendEvent(dialog->Table(), &event);
    }
    void Click(int row, int column) {
        QTableWidget* table = dialog->Table();
        // Clicks the centre of the cell's rectangle in the viewport, as a user would, which is
        // what starts capture for that cell.
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {},
                          table->visualItemRect(table->item(row, column)).center());
    }
    QString Cell(int row, int column) { return dialog->Table()->item(row, column)->text(); }
    void ClickButton(const char* name) { dialog->findChild<QPushButton*>(name)->click(); }

    std::unique_ptr<KeySettingsDialog> dialog;
};

// Column 0 is a GBA key's key, column 1 its alternate and column 2 its gamepad button, as the
// cases use them.
struct RefusalCase {
    const char* name;
    int row, column;
    u8 linuxKey; // 0: offer the gamepad button instead
    u8 padButton;
    const char* message;
};

class KeyDialogRefusal : public KeyDialog, public ::testing::WithParamInterface<RefusalCase> {};

// The watcher keeps the box's caption and text and accepts it. Afterwards capture must have ended,
// the cell must show its old text and the bindings must still equal the defaults, so a refused key
// changes nothing.
TEST_P(KeyDialogRefusal, ExplainsAndKeepsTheOldKey) {
    const RefusalCase& c = GetParam();
    QString caption, text;
    ModalWatcher watcher([&](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        ASSERT_NE(box, nullptr);
        caption = box->windowTitle();
        text = box->text();
        box->accept();
    });
    QString before = Cell(c.row, c.column);
    Click(c.row, c.column);
    ASSERT_TRUE(dialog->Capturing());
    // While capturing, the cell shows a prompt in place of its key.
    EXPECT_EQ(Cell(c.row, c.column), QString::fromUtf8("请按键…"));
    if (c.linuxKey) {
        Press(c.linuxKey);
    } else {
        // Pad buttons arrive through Offer rather than as a key event, so pad cases call it
        // directly with the pad column.
        dialog->Offer(BindingColumn::Pad, c.padButton);
    }
    EXPECT_EQ(caption, QString::fromUtf8("按键设置"));
    EXPECT_EQ(text, QString::fromUtf8(c.message));
    EXPECT_FALSE(dialog->Capturing());
    EXPECT_EQ(Cell(c.row, c.column), before);
    EXPECT_EQ(dialog->Bindings(), DefaultKeyBindings());
}

// Each case picks a cell and a key already in use: J and Up belong to other GBA keys, Enter is
// already Start's alternate, F12 and Tab are the emulator's own shortcuts, and the pad's b button
// belongs to B. The last lambda turns each case's name into the test name.
INSTANTIATE_TEST_SUITE_P(
    Cases, KeyDialogRefusal,
    ::testing::Values(
        RefusalCase{"KeyOfAnotherGbaKey", 0, 0, kLinuxJ, 0,
                    "“J”已用于 B 键，不能同时用于 A 键。请先为 B 键换一个键或清除它。"},
        RefusalCase{"AlternateOfAnotherGbaKey", 0, 1, kLinuxUp, 0,
                    "“Up”已用于 上 (Up) 键，不能同时用于 A 键。请先为 上 (Up) 键换一个键或清除它。"},
        RefusalCase{"ItsOwnOtherKey", 3, 0, kLinuxEnter, 0, "“Enter”已是 Start 键的另一个键。"},
        RefusalCase{"DumpKey", 8, 1, kLinuxF12, 0, "“F12”是模拟器自己的快捷键，不能用作游戏按键。"},
        RefusalCase{"FastForwardKey", 2, 0, kLinuxTab, 0, "“Tab”是模拟器自己的快捷键，不能用作游戏按键。"},
        RefusalCase{"PadButtonOfAnotherGbaKey", 0, 2, 0, kPadB,
                    "“b”已用于 B 键，不能同时用于 A 键。请先为 B 键换一个键或清除它。"}),
    [](const auto& info) { return std::string(info.param.name); });

// The new key shows in the table at once, but the machine's key map keeps K's scan code 0x25 until
// OK. After OK it holds 0x39, Space, and the store holds key names, including unchanged defaults
// such as Up's alternate and Start's pad button.
TEST_F(KeyDialog, NewKeyIsStoredAndPlaysAtOnce) {
    Click(0, 0);
    Press(kLinuxSpace);
    EXPECT_FALSE(dialog->Capturing());
    EXPECT_EQ(Cell(0, 0), "Space");
    EXPECT_EQ(Machine.KeyMap[0], 0x25) << "nothing changes before OK";
    ClickButton("keyOk");
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(Machine.KeyMap[0], 0x39);

    QSettings store(QSettings::NativeFormat, QSettings::UserScope, "Corvalen Studio", "Palimar");
    EXPECT_EQ(store.value("KeyA").toString(), "Space");
    EXPECT_EQ(store.value("AltKeyUp").toString(), "Up");
    EXPECT_EQ(store.value("PadStart").toString(), "start");
}

TEST_F(KeyDialog, EnterAndEscapeWhileWaiting) {
    Click(3, 1); // Start's alternate, Enter: cleared first so that Enter is free
    ClickButton("keyClear");
    EXPECT_EQ(Cell(3, 1), QString::fromUtf8("—"));
    // With Enter free, it can be taken for row 8, column 1. Sending Qt::Key_Return as well checks
    // that the dialog does not take it as its default button.
    Click(8, 1);
    Press(kLinuxEnter, Qt::Key_Return);
    EXPECT_TRUE(dialog->isVisible()) << "Enter is the new key, not the dialog's OK";
    EXPECT_EQ(Cell(8, 1), "Enter");

    Click(0, 0);
    // Escape ends capture without closing the dialog and puts back the cell's previous key, K.
    Press(kLinuxEscape, Qt::Key_Escape);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_FALSE(dialog->Capturing());
    EXPECT_EQ(Cell(0, 0), "K");
}

TEST_F(KeyDialog, DefaultsComeBackAndCancelStoresNothing) {
    Click(0, 0);
    Press(kLinuxSpace);
    Click(6, 2);
    // Offers pad Y for row 6, column 2, so that both a key and a pad button differ from the
    // defaults before they are restored.
    dialog->Offer(BindingColumn::Pad, kPadY);
    ASSERT_NE(dialog->Bindings(), DefaultKeyBindings());
    ClickButton("keyDefaults");
    EXPECT_EQ(dialog->Bindings(), DefaultKeyBindings());
    EXPECT_EQ(Cell(0, 0), "K");
    Click(0, 0);
    Press(kLinuxSpace);
    // Cancel after a change must leave both the machine's key map and the store untouched. KeyA is
    // absent because SetUp removed all settings.
    ClickButton("keyCancel");
    EXPECT_EQ(Machine.KeyMap[0], 0x25);
    QSettings store(QSettings::NativeFormat, QSettings::UserScope, "Corvalen Studio", "Palimar");
    EXPECT_FALSE(store.contains("KeyA"));
}

// Runs without the fixture. The action opens the dialog modally, so the watcher reads its caption
// and presses Cancel to let trigger return.
TEST(KeyDialogMenu, OpensFromTheEmulatorWindow) {
    EmulatorWindow window;
    window.show();
    auto* action = window.findChild<QAction*>("keySettingsAction");
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(action->text(), QString::fromUtf8("按键设置(&K)..."));
    QString caption;
    ModalWatcher watcher([&](QWidget* modal) {
        caption = modal->windowTitle();
        modal->findChild<QPushButton*>("keyCancel")->click();
    });
    action->trigger(); // returns when the dialog is closed
    EXPECT_EQ(caption, QString::fromUtf8("按键设置"));
}

} // namespace
