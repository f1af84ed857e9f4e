// The keyboard of the emulator window, whatever toolkit delivers its key events: events by scan
// code (PC set 1, as the buffered keyboard device numbers them), queued only while the window
// has the keyboard. Acquisition follows the window's foreground state: a poll that finds the
// keyboard lost tries to acquire it and reads nothing that frame, so a key held while the focus
// leaves stays pressed until it is pressed and released again.
#pragma once

#include "core/types.h"

// The window exists: the queue and the held keys start empty; acquired when it is active.
void OpenWindowKeys(bool windowActive);
// Takes the keyboard when the window is active (and the keyboard open).
void AcquireWindowKeys(bool windowActive);
void CloseWindowKeys();
bool WindowKeysOpen();
bool WindowKeysAcquired();

// A press or release in the window; auto-repeats are not key events, code 0 is no key.
void WindowKey(u32 scanCode, bool down, bool autoRepeat);
// The window lost the foreground: the keyboard is lost until a poll acquires it again.
void WindowKeysLost();
// The frame's poll: folds the queued events into KEYINPUT, or acquires a lost keyboard.
void PollWindowKeys(bool windowActive);

// The set 1 code of a Windows keyboard message's scan code (bits 0-7, bit 8 for the extended
// keys, which the device numbers from 0x80).
u32 ScanCodeFromWindowsKey(u32 native);
