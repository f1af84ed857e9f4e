// Names of keyboard keys (by PC set 1 scan code, as the buffered keyboard numbers them) and
// of gamepad buttons, as the settings store them and the key dialog shows them.
#pragma once

#include "core/types.h"

#include <optional>
#include <string>
#include <string_view>

// Gamepad buttons, numbered as the game-controller layer numbers them, plus the two analogue
// triggers taken as buttons.
enum PadButton : u8 {
    kPadA,
    kPadB,
    kPadX,
    kPadY,
    kPadBack,
    kPadGuide,
    kPadStart,
    kPadLeftStick,
    kPadRightStick,
    kPadLeftShoulder,
    kPadRightShoulder,
    kPadUp,
    kPadDown,
    kPadLeft,
    kPadRight,
    kPadMisc1,
    kPadPaddle1,
    kPadPaddle2,
    kPadPaddle3,
    kPadPaddle4,
    kPadTouchpad,
    kPadLeftTrigger,
    kPadRightTrigger,
    kPadButtonCount,
};
constexpr u8 kNoPadButton = 0xFF;
constexpr u8 kNoKey = 0; // no key has scan code 0

// "K", "Up", "Enter", ...; empty for a code without a name.
std::string_view KeyName(u8 scanCode);
// The scan code of a name (any case), or nothing for an unknown name.
std::optional<u8> KeyFromName(std::string_view name);

// "a", "leftshoulder", "dpup", "lefttrigger", ...; empty for a number without a name.
std::string_view PadButtonName(u8 button);
std::optional<u8> PadButtonFromName(std::string_view name);

// Scan code of a Linux input-layer key number (the X11 and Wayland key code less 8): the
// main block is numbered alike, the keys the set 1 code marks as extended are not. 0 for
// keys the buffered keyboard has no code for.
u8 ScanCodeFromLinuxKey(u32 linuxKey);
