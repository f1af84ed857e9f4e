// The keypad as the emulator sees it: one buffer of key and gamepad button events, drained
// once per frame into KEYINPUT. Any source (window, gamepads, key script, test) queues into it.
#pragma once

#include "core/types.h"

constexpr u32 kKeyboardBufferSize = 32;
constexpr u8 kScanF12 = 0x58;

// Default KeyMap, in KEYINPUT bit order: A B Select Start Right Left Up Down R L.
constexpr u8 kDefaultKeyMap[10] = {0x25, 0x24, 0x2F, 0x30, 0x20, 0x1E, 0x11, 0x1F, 0x17, 0x16};

// Gamepad event codes beyond the buttons: the left stick's directions, which always play
// the D-pad (Right, Left, Up, Down, as KEYINPUT bits 4-7), whatever the buttons are bound to.
constexpr u8 kPadStickRight = 32;
constexpr u8 kPadStickCodes = 4;

void QueueKeyEvent(u8 scanCode, bool down);
void QueuePadEvent(u8 button, bool down);
// Folds the buffered events into KEYINPUT in order; more than 32 events since the last poll
// is an overflow and none of them is applied. A GBA key is pressed while any of its keys or
// buttons is held, so releasing one of two held keys keeps it pressed. F12 events go to the
// dump routine.
void PollKeyboard();
// Drops buffered events (the window lost the keyboard).
void ClearKeyEvents();
// Forgets which keys and buttons are held (the devices are opened or released).
void ResetHeldInputs();
