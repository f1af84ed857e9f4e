// The keyboard of the emulator window: key events by scan code (PC set 1, as the
// buffered keyboard device numbers them), queued while the window has the keyboard.
#pragma once

#include "core/types.h"

class QKeyEvent;

// 1 when the keyboard is set up (the window exists), else 0.
int InitKeyboard();
void ReleaseKeyboard();

// The scan code a key event stands for, or 0 when it has none we can tell.
u32 ScanCodeOf(const QKeyEvent& event);
// Queues a press or release of the window; auto-repeats are not key events.
void HandleWindowKey(const QKeyEvent& event);
// The window lost the foreground: the keyboard is lost until a poll acquires it again.
void HandleWindowDeactivated();
bool KeyboardAcquired();
