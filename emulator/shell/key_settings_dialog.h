// "按键设置": the ten GBA keys with their keyboard key, alternate key and gamepad button. A cell
// is changed by clicking it and pressing the new key or button; a key that another GBA key or
// the emulator itself uses is refused with a message. OK stores the bindings in the settings
// and puts them into effect at once.
#pragma once

#include "host_common/key_bindings.h"

#include <QDialog>
#include <optional>

class QTableWidget;
class QTimer;

class KeySettingsDialog : public QDialog {
public:
    explicit KeySettingsDialog(QWidget* owner);

    const KeyBindings& Bindings() const { return bindings; }
    QTableWidget* Table() const { return table; }
    bool Capturing() const { return capturing.has_value(); }
    // Waits for the new key or button of a cell (row = KEYINPUT bit, column = BindingColumn).
    void StartCapture(int row, int column);
    // A key (scan code) or button pressed while capturing; refused with a message when taken.
    void Offer(BindingColumn source, u8 code);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void done(int result) override;

private:
    void StopCapture();
    void ClearCurrent();
    void RestoreDefaults();
    void PollGamepads();
    void Refresh();

    QTableWidget* table;
    QTimer* padTimer;
    KeyBindings bindings;
    std::optional<BindingSlot> capturing;
    u64 padsHeld = 0;
};
