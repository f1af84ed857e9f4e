// Gamepads through XInput: up to four controllers, read once per frame just before the keypad
// is folded, merged into one set of buttons (host_common/gamepads.h). XInput is loaded when the
// keyboard opens; without it the keyboard plays alone.
#pragma once

#include "core/types.h"

#include <windows.h>
#include <xinput.h>

class GamepadSet;

// False (and gamepads stay off) when no XInput library can be loaded.
bool OpenGamepads();
// Reads every controller; their key events are queued only when `deliver`.
void PumpGamepads(bool deliver);
void CloseGamepads();
// The merged state of every controller, for tests and the key dialog.
const GamepadSet& Gamepads();
// The buttons held now on any controller (bit per PadButton and stick code).
u64 PadButtonsHeld();
// One controller's state as XInput reports it, applied to a set in our button numbering.
void ApplyPadState(GamepadSet& set, i32 id, const XINPUT_GAMEPAD& pad);
