// The keyboard as the emulator sees it: a buffer of scan-code events, drained once per
// frame into KEYINPUT. Any key source (window, key script, test) queues into it.
#pragma once

#include "core/types.h"

constexpr u32 kKeyboardBufferSize = 32;
constexpr u8 kScanF12 = 0x58;

// Default KeyMap, in KEYINPUT bit order: A B Select Start Right Left Up Down R L.
constexpr u8 kDefaultKeyMap[10] = {0x25, 0x24, 0x2F, 0x30, 0x20, 0x1E, 0x11, 0x1F, 0x17, 0x16};

void QueueKeyEvent(u8 scanCode, bool down);
// Folds the buffered events into KEYINPUT; more than 32 events since the last poll is
// an overflow and none of them is applied. F12 events go to the dump routine.
void PollKeyboard();
// Drops buffered events (the device is released or reacquired).
void ClearKeyEvents();
