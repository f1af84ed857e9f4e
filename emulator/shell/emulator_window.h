// The emulator's one window: menu 109, the Alt+? and Alt+/ accelerators, the frame view,
// and the keyboard and close events the main loop reads.
#pragma once

#include <QMainWindow>

class FrameView;
class QAction;

class EmulatorWindow : public QMainWindow {
public:
    EmulatorWindow();

    FrameView* View() const { return view; }
    // Menu commands by their resource numbers (32772, 104, 105); null for others.
    QAction* Command(int id) const;
    // True once the window has been closed: the main loop ends at its next message check.
    bool Destroyed() const { return destroyed; }
    // Command 104: the modal About box.
    void ShowAbout();
    // Shows WindowTitle as the caption, with a note when the game runs without sound.
    void ShowTitle();
    // The modal key dialog, "按键设置".
    void ShowKeySettings();

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void AddOptionsMenu(QAction* before);

    FrameView* view;
    QAction* openRom;
    QAction* about;
    QAction* exit;
    bool destroyed = false;
};

// The window of this run, or null outside WinMain.
EmulatorWindow* CurrentWindow();
void SetCurrentWindow(EmulatorWindow* window);
