// Display and message boxes of the emulator window.
#include "core/host.h"
#include "core/machine_state.h"
#include "shell/emulator_window.h"
#include "shell/frame_view.h"
#include "shell/player_controls.h"

#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>

namespace {

bool displayOpen = false;

// Moves the window right or down onto the work area when its top-left corner is off it;
// the right and bottom edges are left as they are.
void KeepOnWorkArea(EmulatorWindow& window) {
    QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    if (!screen) {
        return;
    }
    QRect area = screen->availableGeometry();
    QPoint corner = window.frameGeometry().topLeft();
    window.move(std::max(corner.x(), area.left()), std::max(corner.y(), area.top()));
}

QMessageBox::Icon IconOf(u32 style) {
    switch (style & 0xF0) {
    case Host::kMbIconError:
        return QMessageBox::Critical;
    case Host::kMbIconQuestion:
        return QMessageBox::Question;
    case Host::kMbIconWarning:
        return QMessageBox::Warning;
    case Host::kMbIconInformation:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

} // namespace

namespace Host {

bool OpenDisplay() {
    EmulatorWindow* window = CurrentWindow();
    if (!window) {
        return false;
    }
    // The client area below the menu: the frame at the chosen size, twice its own by default.
    window->SizeForScale(window->Controls()->Scale());
    KeepOnWorkArea(*window);
    displayOpen = true;
    return true;
}

void ShowFrame(const u16* pixels) {
    EmulatorWindow* window = CurrentWindow();
    if (displayOpen && window && pixels) {
        window->View()->ShowFrame(pixels);
    }
}

void CloseDisplay() {
    displayOpen = false;
}

int MessageBox(const char* text, const char* caption, u32 style) {
    QMessageBox box(IconOf(style), QString::fromUtf8(caption ? caption : ""),
                    QString::fromUtf8(text ? text : ""), QMessageBox::NoButton, CurrentWindow());
    box.setObjectName("messageBox");
    if ((style & 0xF) == kMbYesNo) {
        box.addButton(QMessageBox::Yes)->setText(QString::fromUtf8("是(&Y)"));
        box.addButton(QMessageBox::No)->setText(QString::fromUtf8("否(&N)"));
        box.setDefaultButton(QMessageBox::Yes);
        box.setEscapeButton(QMessageBox::No);
    } else {
        box.addButton(QMessageBox::Ok)->setText(QString::fromUtf8("确定"));
    }
    switch (box.exec()) {
    case QMessageBox::Yes:
        return kIdYes;
    case QMessageBox::No:
        return kIdNo;
    default:
        return kIdOk;
    }
}

} // namespace Host
