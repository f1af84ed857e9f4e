// The emulator's one window: menu 109, the Alt+? and Alt+/ accelerators, the frame view,
// and the keyboard and close events the main loop reads.
#pragma once

#include "host_common/main_loop.h"

#include <QMainWindow>

class FrameView;
class PlayerControls;
class QAction;

class EmulatorWindow : public QMainWindow, public LoopWindow {
public:
    EmulatorWindow();

    FrameView* View() const { return view; }
    PlayerControls* Controls() const { return controls; }
    // The client area becomes the frame at `multiple` times its size.
    void SizeForScale(unsigned multiple);
    // Menu commands by their resource numbers (32772, 104, 105); null for others.
    QAction* Command(int id) const;
    // True once the window has been closed: the main loop ends at its next message check.
    bool Destroyed() const override { return destroyed; }
    // Command 104: the modal About box.
    void ShowAbout();
    // Shows WindowTitle as the caption, with a note when the game runs without sound.
    void ShowTitle() override;
    void ProcessEvents() override;
    void ProcessEventsFor(u32 ms) override;
    bool Paused() const override;
    bool FastForwarding() const override;
    u32 FastForwardLimit() const override;
    void ReportSaveNotices() override;
    // The modal key dialog, "按键设置".
    void ShowKeySettings();

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    // Tab is the fast-forward key, not a focus move.
    bool focusNextPrevChild(bool) override { return false; }

private:
    void AddOptionsMenu(QAction* before);

    FrameView* view;
    PlayerControls* controls;
    QAction* openRom;
    QAction* about;
    QAction* exit;
    bool destroyed = false;
};

// The window of this run, or null outside WinMain; it is also the main loop's window.
EmulatorWindow* CurrentWindow();
void SetCurrentWindow(EmulatorWindow* window);
