// The emulator window: menu 109, the About box, the 480x320 picture at twice the frame
// size, the work-area rule, and message boxes.
#include "core/host.h"
#include "core/machine_state.h"
#include "shell/emulator_window.h"
#include "shell/frame_view.h"
#include "shell_fixture.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QTest>
#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace {

// Each test gets a shown, exposed window registered as the current one. TearDown releases the
// display and unregisters the window.
class Window : public ::testing::Test {
protected:
    void SetUp() override {
        ResetShellMachine();
        SetCurrentWindow(&window);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
    void TearDown() override {
        RemovePlayerPreferences();
        Host::CloseDisplay();
        SetCurrentWindow(nullptr);
    }
    EmulatorWindow window;
};

// One menu entry as read from its action: its text, the integer in its data, and whether it is
// enabled.
struct MenuItem {
    QString text;
    int id;
    bool enabled;
};

std::vector<MenuItem> ItemsOf(QMenu* menu) {
    std::vector<MenuItem> items;
    for (QAction* action : menu->actions()) {
        items.push_back({action->text(), action->data().toInt(), action->isEnabled()});
    }
    return items;
}

TEST_F(Window, MenusKeepTheDesignedItemsAndAddThePlayersControls) {
    QList<QAction*> popups = window.menuBar()->actions();
    QStringList titles;
    for (QAction* popup : popups) {
        titles << popup->text();
    }
    EXPECT_EQ(titles, QStringList({QString::fromUtf8("文件(&F)"), QString::fromUtf8("模拟(&E)"),
                                   QString::fromUtf8("视图(&V)"), QString::fromUtf8("声音(&S)"),
                                   QString::fromUtf8("选项(&O)"), QString::fromUtf8("帮助(&H)")}));
    ASSERT_EQ(popups.size(), 6);

    std::vector<MenuItem> file;
    // Separators have empty text and are dropped, leaving six items.
    for (const MenuItem& item : ItemsOf(popups[0]->menu())) {
        if (!item.text.isEmpty()) {
            file.push_back(item);
        }
    }
    ASSERT_EQ(file.size(), 6u);
    EXPECT_EQ(file[0].text, QString::fromUtf8("打开ROM(&O)"));
    EXPECT_EQ(file[0].id, 32772);
    EXPECT_TRUE(file[0].enabled);
    EXPECT_EQ(file[1].text, QString::fromUtf8("最近的游戏(&R)"));
    EXPECT_EQ(file[2].text, QString::fromUtf8("读取状态(&L)"));
    EXPECT_EQ(file[3].text, QString::fromUtf8("储存状态(&S)"));
    EXPECT_EQ(file[4].text, QString::fromUtf8("截图(&C)"));
    EXPECT_EQ(file[5].text, QString::fromUtf8("退出(&X)"));
    EXPECT_EQ(file[5].id, 105);
    EXPECT_TRUE(file[5].enabled);

    // Options and Help carry one item each.
    std::vector<MenuItem> options = ItemsOf(popups[4]->menu());
    ASSERT_EQ(options.size(), 1u);
    EXPECT_EQ(options[0].text, QString::fromUtf8("按键设置(&K)..."));

    std::vector<MenuItem> help = ItemsOf(popups[5]->menu());
    ASSERT_EQ(help.size(), 1u);
    EXPECT_EQ(help[0].text, QString::fromUtf8("关于(&A)..."));
    EXPECT_EQ(help[0].id, 104);
}

TEST_F(Window, ShortcutsAreTheConventionalOnesAndLeaveTheGameKeysAlone) {
    std::set<QString> shortcuts;
    // Shortcuts are gathered as text from both the actions and standalone QShortcut objects.
    for (QAction* action : window.findChildren<QAction*>()) {
        for (const QKeySequence& keys : action->shortcuts()) {
            shortcuts.insert(keys.toString());
        }
    }
    for (QShortcut* shortcut : window.findChildren<QShortcut*>()) {
        shortcuts.insert(shortcut->key().toString());
    }
    QStringList wanted = {"P", "Pause", "Ctrl+R", "Ctrl+O", "F11", "Alt+Return", "Ctrl+S"};
    // F1 to F9, alone and with Shift, are the slot keys the player tests use.
    for (int n = 1; n <= 9; ++n) {
        wanted << QString("F%1").arg(n) << QString("Shift+F%1").arg(n);
    }
    for (const QString& keys : wanted) {
        EXPECT_TRUE(shortcuts.count(keys)) << keys.toStdString();
    }
    // The game keys, their alternates and the dump key, alone or with Shift.
    const QStringList taken = {"W",     "A", "S", "D",      "K",     "J",         "U",
                               "I",     "V", "B", "F12",    "Up",    "Down",      "Left",
                               "Right", "Z", "X", "Return", "Enter", "Backspace", "Tab"};
    // Each game key must be free both alone and with Shift.
    for (const QString& key : taken) {
        EXPECT_FALSE(shortcuts.count(key)) << key.toStdString();
        EXPECT_FALSE(shortcuts.count("Shift+" + key)) << key.toStdString();
    }
}

TEST_F(Window, PictureKeepsItsShapeAtOddSizesAndScalesByTheMenu) {
    ASSERT_TRUE(Host::OpenDisplay());
    // Fills the frame with one value; only its full red channel is checked below.
    std::vector<u16> white(kScreenWidth * kScreenHeight, 0xFFDF);
    Host::ShowFrame(white.data());
    window.View()->setFixedSize(601, 301); // wider than 3:2: bars left and right
    QCoreApplication::processEvents();
    // The height limits the picture: 301 × 3/2 = 451.5 gives a width of 452, and (601 − 452) / 2 =
    // 74, with the remainder dropped, is the left bar.
    EXPECT_EQ(window.View()->PictureArea(), QRect(74, 0, 452, 301));
    QImage shown = window.View()->grab().toImage();
    // x = 10 lies in the left bar and x = 300 lies inside the picture.
    EXPECT_EQ(shown.pixelColor(10, 150), QColor(Qt::black));
    EXPECT_EQ(shown.pixelColor(300, 150).red(), 255);
    window.findChild<QAction*>("integerScalingAction")->trigger();
    // With integer scaling, the largest whole multiple that fits is 1, because 320 exceeds 301. A
    // 240x160 picture centred gives (601 − 240) / 2 = 180 and (301 − 160) / 2 = 70.
    EXPECT_EQ(window.View()->PictureArea(), QRect(180, 70, 240, 160));

    // scale3 sizes the view to three times the frame.
    window.findChild<QAction*>("scale3")->trigger();
    EXPECT_EQ(window.View()->size(), QSize(720, 480));
    // Integer scaling is triggered a second time before the scale-2 check.
    window.findChild<QAction*>("integerScalingAction")->trigger();
    window.findChild<QAction*>("scale2")->trigger();
    EXPECT_EQ(window.View()->size(), QSize(480, 320));
}

TEST_F(Window, ExitCommandClosesTheWindow) {
    // The Exit item's id, as checked in the file menu test.
    window.Command(105)->trigger();
    EXPECT_TRUE(window.Destroyed());
    EXPECT_FALSE(window.isVisible());
}

TEST_F(Window, AboutBoxShowsItsTextsAndEndsWithOk) {
    QString caption, version, button;
    bool isDefault = false;
    // Reads the caption, the version label and the Ok button by object name, then clicks Ok.
    ModalWatcher watcher([&](QWidget* modal) {
        caption = modal->windowTitle();
        version = modal->findChild<QLabel*>("aboutVersion")->text();
        auto* ok = modal->findChild<QPushButton*>("aboutOk");
        button = ok->text();
        isDefault = ok->isDefault();
        ok->click();
    });
    window.Command(104)->trigger(); // returns when the box is closed
    EXPECT_EQ(caption, QString::fromUtf8("关于"));
    EXPECT_EQ(version, "Palimar_Win32 Version 1.0");
    EXPECT_EQ(button, QString::fromUtf8("确定"));
    EXPECT_TRUE(isDefault);
}

TEST_F(Window, ClientAreaBelowTheMenuIsTwiceTheFrame) {
    // The window is shrunk first; opening the display must still give the view 480x320 below the
    // menu bar.
    window.resize(200, 100);
    ASSERT_TRUE(Host::OpenDisplay());
    EXPECT_EQ(window.View()->size(), QSize(480, 320));
    EXPECT_GE(window.View()->y(), window.menuBar()->geometry().bottom());
}

// An offset from the work area's top-left, and whether x or y should be pulled back to the work
// area's edge.
struct PlacementCase {
    QPoint corner;
    bool moveX, moveY;
};

class WindowPlacement : public Window, public ::testing::WithParamInterface<PlacementCase> {};

TEST_P(WindowPlacement, TopLeftCornerIsKeptOnTheWorkArea) {
    QRect area = window.screen()->availableGeometry();
    // A negative offset puts that coordinate off the work area, so it is moved to the edge; a
    // positive one is kept. For example, (30, −40) keeps x and moves y.
    QPoint wanted = area.topLeft() + GetParam().corner;
    window.move(wanted);
    ASSERT_TRUE(Host::OpenDisplay());
    QPoint corner = window.frameGeometry().topLeft();
    EXPECT_EQ(corner.x(), GetParam().moveX ? area.left() : wanted.x());
    EXPECT_EQ(corner.y(), GetParam().moveY ? area.top() : wanted.y());
}

INSTANTIATE_TEST_SUITE_P(Corners, WindowPlacement,
                         ::testing::Values(PlacementCase{{-150, -40}, true, true},
                                           PlacementCase{{30, -40}, false, true},
                                           PlacementCase{{-150, 20}, true, false},
                                           PlacementCase{{700, 500}, false, false}));

TEST_F(Window, FrameIsShownAtTwiceItsSize) {
    ASSERT_TRUE(Host::OpenDisplay());
    std::vector<u16> frame(kScreenWidth * kScreenHeight, 0);
    frame[0] = 0xF800;                        // red
    frame[5 * kScreenWidth + 10] = 0x07C0;    // green, lowest green bit clear
    frame[159 * kScreenWidth + 239] = 0x001F; // blue
    // Each frame pixel becomes a 2x2 block. Frame pixel (10, 5) covers view pixels (20..21,
    // 10..11), so (21, 11) is green, and frame pixel (239, 159) ends at (479, 319).
    Host::ShowFrame(frame.data());
    EXPECT_EQ(window.View()->PresentedFrames(), 1u);

    QImage shown = window.View()->grab().toImage();
    ASSERT_EQ(shown.size(), QSize(480, 320));
    // View pixel (2, 0) is frame pixel (1, 0), left at zero, so it is black. The tolerance of 8
    // allows for rounding when the colours are expanded.
    for (auto [x, y, colour] : {std::tuple{0, 0, QColor(255, 0, 0)},
                                {1, 1, QColor(255, 0, 0)},
                                {21, 11, QColor(0, 255, 0)},
                                {479, 319, QColor(0, 0, 255)},
                                {2, 0, QColor(0, 0, 0)}}) {
        QColor pixel = shown.pixelColor(x, y);
        EXPECT_NEAR(pixel.red(), colour.red(), 8) << x << "," << y;
        EXPECT_NEAR(pixel.green(), colour.green(), 8) << x << "," << y;
        EXPECT_NEAR(pixel.blue(), colour.blue(), 8) << x << "," << y;
    }
}

TEST_F(Window, NothingIsShownAfterTheDisplayIsReleased) {
    ASSERT_TRUE(Host::OpenDisplay());
    std::vector<u16> frame(kScreenWidth * kScreenHeight, 0xFFFF);
    // After CloseDisplay, ShowFrame presents nothing, so the count stays at 0.
    Host::CloseDisplay();
    Host::ShowFrame(frame.data());
    EXPECT_EQ(window.View()->PresentedFrames(), 0u);
}

// A button style, the text of the button to click, the expected answer code and the icon shown.
struct BoxCase {
    u32 style;
    const char* press; // object name of the standard button to click
    int answer;
    QMessageBox::Icon icon;
};

class MessageBoxAnswer : public Window, public ::testing::WithParamInterface<BoxCase> {};

TEST_P(MessageBoxAnswer, GivesTheWin32Answer) {
    QString caption, text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    ModalWatcher watcher([&](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        ASSERT_NE(box, nullptr);
        caption = box->windowTitle();
        text = box->text();
        icon = box->icon();
        QString wanted = QString::fromUtf8(GetParam().press);
        // Clicks the button whose text matches the wanted one; if none matches, the test fails.
        for (QAbstractButton* button : box->buttons()) {
            if (button->text() == wanted) {
                button->click();
                return;
            }
        }
        FAIL() << "no button " << GetParam().press;
    });
    // MessageBox blocks until the watcher clicks, then returns the code for the button pressed.
    EXPECT_EQ(Host::MessageBox("正文", "标题", GetParam().style), GetParam().answer);
    EXPECT_EQ(caption, QString::fromUtf8("标题"));
    EXPECT_EQ(text, QString::fromUtf8("正文"));
    EXPECT_EQ(icon, GetParam().icon);
}

// Ok with the error icon answers Ok; Yes/No with the question icon answers Yes or No by the button
// clicked.
INSTANTIATE_TEST_SUITE_P(Styles, MessageBoxAnswer,
                         ::testing::Values(BoxCase{Host::kMbOk | Host::kMbIconError, "确定", Host::kIdOk,
                                                   QMessageBox::Critical},
                                           BoxCase{Host::kMbYesNo | Host::kMbIconQuestion, "是(&Y)",
                                                   Host::kIdYes, QMessageBox::Question},
                                           BoxCase{Host::kMbYesNo | Host::kMbIconQuestion, "否(&N)",
                                                   Host::kIdNo, QMessageBox::Question}));

} // namespace
