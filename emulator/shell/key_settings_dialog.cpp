// The key dialog. While a cell waits for its key, every key press of the application comes
// here first (so Enter, Tab or the arrows do not move the focus or close the dialog), and the
// gamepads are read every 16 ms: the main loop is paused while the dialog is open.
#include "shell/key_settings_dialog.h"

#include "host_common/gamepads.h"
#include "host_common/key_dialog_texts.h"
#include "host_common/key_names.h"
#include "i18n/language.h"
#include "shell/configuration.h"
#include "shell/sdl_gamepads.h"
#include "shell/window_keyboard.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {

using namespace key_dialog;

// About 60 polls a second while a gamepad cell waits.
constexpr int kPadPollMs = 16;
// One bit per gamepad button: for a count of 4 the mask is 0xF, so higher bits of Held are
// ignored.
constexpr u64 kPadButtonMask = (u64{1} << kPadButtonCount) - 1;

QString Text(const char* utf8) {
    return language::Tr(utf8);
}

QString RowTitle(u32 bit) {
    return Text(kRowTitles[bit]);
}

QString CodeText(BindingColumn column, u8 code) {
    std::string name = CodeName(column, code);
    // A code with no name shows the None text.
    return name.empty() ? Text(kNone) : QString::fromStdString(name);
}

QPushButton* AddButton(QDialogButtonBox* box, const char* text, QDialogButtonBox::ButtonRole role,
                       const char* name) {
    QPushButton* button = box->addButton(Text(text), role);
    button->setObjectName(name);
    return button;
}

} // namespace

// The dialog edits this copy; the running bindings and the settings change only when the dialog is
// accepted.
KeySettingsDialog::KeySettingsDialog(QWidget* owner) : QDialog(owner), bindings(CurrentKeyBindings()) {
    setWindowTitle(Text(kCaption));
    setObjectName("keySettingsDialog");
    setModal(true);

    // The row index is the KEYINPUT bit and the column index picks from kBindingColumns, the same
    // mapping StartCapture and Refresh use.
    table = new QTableWidget(kGbaKeyCount, std::size(kColumnTitles), this);
    table->setObjectName("keyTable");
    // No cell editor opens, so a click only starts a capture.
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    for (int column = 0; column < table->columnCount(); ++column) {
        table->setHorizontalHeaderItem(column, new QTableWidgetItem(Text(kColumnTitles[column])));
    }
    for (u32 bit = 0; bit < kGbaKeyCount; ++bit) {
        table->setVerticalHeaderItem(bit, new QTableWidgetItem(RowTitle(bit)));
        for (int column = 0; column < table->columnCount(); ++column) {
            table->setItem(bit, column, new QTableWidgetItem());
        }
    }
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    connect(table, &QTableWidget::cellClicked, this, &KeySettingsDialog::StartCapture);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = AddButton(buttons, kOk, QDialogButtonBox::AcceptRole, "keyOk");
    AddButton(buttons, kCancel, QDialogButtonBox::RejectRole, "keyCancel");
    QPushButton* clear = AddButton(buttons, kClear, QDialogButtonBox::ActionRole, "keyClear");
    QPushButton* defaults = AddButton(buttons, kDefaults, QDialogButtonBox::ResetRole, "keyDefaults");
    ok->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(clear, &QPushButton::clicked, this, &KeySettingsDialog::ClearCurrent);
    connect(defaults, &QPushButton::clicked, this, &KeySettingsDialog::RestoreDefaults);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(table);
    layout->addWidget(new QLabel(Text(kHint), this));
    layout->addWidget(buttons);
    resize(460, 420);

    // Runs only while a gamepad cell waits: StartCapture starts it and StopCapture stops it.
    padTimer = new QTimer(this);
    padTimer->setInterval(kPadPollMs);
    connect(padTimer, &QTimer::timeout, this, &KeySettingsDialog::PollGamepads);
    Refresh();
}

void KeySettingsDialog::StartCapture(int row, int column) {
    if (row < 0 || row >= static_cast<int>(kGbaKeyCount) || column < 0 || column >= table->columnCount()) {
        return;
    }
    // Ends any earlier capture first, so that cell shows its binding again.
    StopCapture();
    capturing = BindingSlot{kBindingColumns[column], static_cast<u32>(row)};
    table->setCurrentCell(row, column);
    table->item(row, column)->setText(Text(kWaiting));
    // Installed on the whole application, so key presses reach eventFilter before the focused
    // widget sees them.
    qApp->installEventFilter(this);
    if (capturing->column == BindingColumn::Pad) {
        // Pumped first so Held reflects the buttons that are down right now.
        PumpGamepads(false);
        padsHeld = Gamepads().Held(); // only a button pressed from now on counts
        padTimer->start();
    }
}

void KeySettingsDialog::Offer(BindingColumn source, u8 code) {
    // A keyboard code only fills a keyboard column and a button only fills the pad column.
    // Anything else is dropped and the cell keeps waiting.
    if (!capturing || (source == BindingColumn::Pad) != (capturing->column == BindingColumn::Pad)) {
        return;
    }
    BindingSlot slot = *capturing;
    // The capture ends before the warning box opens, so the filter is gone while the box takes
    // keys, and a refused code leaves the old binding in place.
    StopCapture();
    if (std::optional<Refusal> refusal = RefusalOf(bindings, slot, code)) {
        // Placeholders are filled in order: first the code's name, then the wanted key's row
        // title, or the holder's title followed by the wanted key's.
        QString text = Text(refusal->text).arg(CodeText(slot.column, code));
        if (refusal->keys == 1) {
            text = text.arg(RowTitle(refusal->wanted));
        } else if (refusal->keys == 2) {
            text = text.arg(RowTitle(refusal->holder), RowTitle(refusal->wanted));
        }
        QMessageBox::warning(this, Text(kCaption), text);
    } else {
        bindings[slot] = code;
        Refresh();
    }
}

bool KeySettingsDialog::eventFilter(QObject* watched, QEvent* event) {
    // While nothing waits, or for other event types, the base filter decides.
    if (!capturing || (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride)) {
        return QDialog::eventFilter(watched, event);
    }
    auto* key = static_cast<QKeyEvent*>(event);
    if (event->type() == QEvent::ShortcutOverride) {
        event->accept(); // the key comes here as a press, not as a shortcut
        return true;
    }
    // A key already held when the capture began only repeats, so only a fresh press is taken.
    if (key->isAutoRepeat()) {
        return true;
    }
    // Escape cancels the capture, not the dialog, so Escape itself cannot be bound here.
    if (key->key() == Qt::Key_Escape) {
        StopCapture();
        return true;
    }
    u32 code = ScanCodeOf(*key);
    // A key without a scan code is swallowed, and the cell keeps waiting.
    if (code != 0) {
        Offer(BindingColumn::Keyboard, static_cast<u8>(code));
    }
    return true;
}

void KeySettingsDialog::done(int result) {
    // Every close path ends the capture, so the application filter is removed.
    StopCapture();
    if (result == QDialog::Accepted) {
        // Only OK saves and applies the bindings; Cancel or Escape discards the copy.
        SaveKeyBindings(bindings);
        ApplyKeyBindings(bindings);
    }
    QDialog::done(result);
}

void KeySettingsDialog::StopCapture() {
    capturing.reset();
    padTimer->stop();
    qApp->removeEventFilter(this);
    Refresh();
}

void KeySettingsDialog::ClearCurrent() {
    StopCapture();
    // The current cell is the last one clicked, since StartCapture makes it current.
    int row = table->currentRow();
    int column = table->currentColumn();
    if (row >= 0 && column >= 0) {
        BindingSlot slot{kBindingColumns[column], static_cast<u32>(row)};
        bindings[slot] = NoCode(slot.column);
        Refresh();
    }
}

void KeySettingsDialog::RestoreDefaults() {
    StopCapture();
    // Replaces the whole copy; nothing is saved until OK.
    bindings = DefaultKeyBindings();
    Refresh();
}

void KeySettingsDialog::PollGamepads() {
    PumpGamepads(false);
    u64 held = Gamepads().Held();
    // Only buttons newly down since the last poll count: a padsHeld of 0b0010 and a held of 0b0110
    // give a pressed of 0b0100, which is button 2.
    u64 pressed = held & ~padsHeld & kPadButtonMask;
    // Stored before any Offer, so the next poll compares against this one.
    padsHeld = held;
    for (u8 button = 0; pressed; ++button, pressed >>= 1) {
        if (pressed & 1) {
            // The lowest new button wins; the capture has ended, so the rest are dropped.
            Offer(BindingColumn::Pad, button);
            return;
        }
    }
}

void KeySettingsDialog::Refresh() {
    for (u32 bit = 0; bit < kGbaKeyCount; ++bit) {
        for (int column = 0; column < table->columnCount(); ++column) {
            // The waiting cell is skipped so it keeps its waiting text.
            if (capturing && capturing->bit == bit && static_cast<int>(capturing->column) == column) {
                continue;
            }
            BindingColumn which = kBindingColumns[column];
            table->item(bit, column)->setText(CodeText(which, bindings[BindingSlot{which, bit}]));
        }
    }
}
