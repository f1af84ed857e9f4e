// The key and button name tables. Names follow what the keys are labelled on a US keyboard
// and what the game-controller mapping format calls the buttons.
#include "host_common/key_names.h"

#include <cctype>

namespace {

struct NamedKey {
    u8 scanCode;
    const char* name;
};

// KeyName and KeyFromName both search linearly and return the first match, so each scan code and
// each name (ignoring case) must appear once. The entries from 0x9C up are exactly the codes
// kLinuxExtendedKeys produces.
constexpr NamedKey kKeys[] = {
    {0x01, "Escape"},
    {0x02, "1"},
    {0x03, "2"},
    {0x04, "3"},
    {0x05, "4"},
    {0x06, "5"},
    {0x07, "6"},
    {0x08, "7"},
    {0x09, "8"},
    {0x0A, "9"},
    {0x0B, "0"},
    {0x0C, "Minus"},
    {0x0D, "Equals"},
    {0x0E, "Backspace"},
    {0x0F, "Tab"},
    {0x10, "Q"},
    {0x11, "W"},
    {0x12, "E"},
    {0x13, "R"},
    {0x14, "T"},
    {0x15, "Y"},
    {0x16, "U"},
    {0x17, "I"},
    {0x18, "O"},
    {0x19, "P"},
    {0x1A, "LeftBracket"},
    {0x1B, "RightBracket"},
    {0x1C, "Enter"},
    {0x1D, "LeftCtrl"},
    {0x1E, "A"},
    {0x1F, "S"},
    {0x20, "D"},
    {0x21, "F"},
    {0x22, "G"},
    {0x23, "H"},
    {0x24, "J"},
    {0x25, "K"},
    {0x26, "L"},
    {0x27, "Semicolon"},
    {0x28, "Apostrophe"},
    {0x29, "Grave"},
    {0x2A, "LeftShift"},
    {0x2B, "Backslash"},
    {0x2C, "Z"},
    {0x2D, "X"},
    {0x2E, "C"},
    {0x2F, "V"},
    {0x30, "B"},
    {0x31, "N"},
    {0x32, "M"},
    {0x33, "Comma"},
    {0x34, "Period"},
    {0x35, "Slash"},
    {0x36, "RightShift"},
    {0x37, "NumpadMultiply"},
    {0x38, "LeftAlt"},
    {0x39, "Space"},
    {0x3A, "CapsLock"},
    {0x3B, "F1"},
    {0x3C, "F2"},
    {0x3D, "F3"},
    {0x3E, "F4"},
    {0x3F, "F5"},
    {0x40, "F6"},
    {0x41, "F7"},
    {0x42, "F8"},
    {0x43, "F9"},
    {0x44, "F10"},
    {0x45, "NumLock"},
    {0x46, "ScrollLock"},
    {0x47, "Numpad7"},
    {0x48, "Numpad8"},
    {0x49, "Numpad9"},
    {0x4A, "NumpadMinus"},
    {0x4B, "Numpad4"},
    {0x4C, "Numpad5"},
    {0x4D, "Numpad6"},
    {0x4E, "NumpadPlus"},
    {0x4F, "Numpad1"},
    {0x50, "Numpad2"},
    {0x51, "Numpad3"},
    {0x52, "Numpad0"},
    {0x53, "NumpadPeriod"},
    {0x56, "Backslash2"},
    {0x57, "F11"},
    {0x58, "F12"},
    {0x9C, "NumpadEnter"},
    {0x9D, "RightCtrl"},
    {0xB5, "NumpadDivide"},
    {0xB7, "PrintScreen"},
    {0xB8, "RightAlt"},
    {0xC5, "Pause"},
    {0xC7, "Home"},
    {0xC8, "Up"},
    {0xC9, "PageUp"},
    {0xCB, "Left"},
    {0xCD, "Right"},
    {0xCF, "End"},
    {0xD0, "Down"},
    {0xD1, "PageDown"},
    {0xD2, "Insert"},
    {0xD3, "Delete"},
    {0xDB, "LeftWindows"},
    {0xDC, "RightWindows"},
    {0xDD, "Menu"},
};

// Indexed by PadButton, so the order must follow the enum. The length is kPadButtonCount, so an
// extra name fails to compile.
constexpr const char* kPadButtonNames[kPadButtonCount] = {
    "a",
    "b",
    "x",
    "y",
    "back",
    "guide",
    "start",
    "leftstick",
    "rightstick",
    "leftshoulder",
    "rightshoulder",
    "dpup",
    "dpdown",
    "dpleft",
    "dpright",
    "misc1",
    "paddle1",
    "paddle2",
    "paddle3",
    "paddle4",
    "touchpad",
    "lefttrigger",
    "righttrigger",
};

// Linux key numbers of the keys beyond the shared main block, with their set 1 codes.
constexpr std::pair<u32, u8> kLinuxExtendedKeys[] = {
    {96, 0x9C},  {97, 0x9D},  {98, 0xB5},  {99, 0xB7},  {100, 0xB8}, {102, 0xC7}, {103, 0xC8},
    {104, 0xC9}, {105, 0xCB}, {106, 0xCD}, {107, 0xCF}, {108, 0xD0}, {109, 0xD1}, {110, 0xD2},
    {111, 0xD3}, {119, 0xC5}, {125, 0xDB}, {126, 0xDC}, {127, 0xDD},
};
// Linux key numbers 1 through this one are returned unchanged as scan codes; higher numbers go
// through kLinuxExtendedKeys.
constexpr u32 kLastSharedLinuxKey = 88; // F12

// Sizes are checked first so that the loop can index both views. Each char is cast to unsigned
// char before tolower because a negative value would be undefined there.
bool SameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

} // namespace

// The views point into string literals, so they stay valid for the whole run. kNoKey (0) has no
// entry and gives an empty view.
std::string_view KeyName(u8 scanCode) {
    for (const NamedKey& key : kKeys) {
        if (key.scanCode == scanCode) {
            return key.name;
        }
    }
    return {};
}

// Case is ignored, so "enter", "ENTER" and "Enter" all give 0x1C.
std::optional<u8> KeyFromName(std::string_view name) {
    for (const NamedKey& key : kKeys) {
        if (SameIgnoringCase(key.name, name)) {
            return key.scanCode;
        }
    }
    return std::nullopt;
}

// kNoPadButton (0xFF) and any other number of kPadButtonCount or more give an empty view.
std::string_view PadButtonName(u8 button) {
    return button < kPadButtonCount ? kPadButtonNames[button] : std::string_view();
}

// Matching ignores case, so "DPUP" reads as kPadUp.
std::optional<u8> PadButtonFromName(std::string_view name) {
    for (u8 button = 0; button < kPadButtonCount; ++button) {
        if (SameIgnoringCase(kPadButtonNames[button], name)) {
            return button;
        }
    }
    return std::nullopt;
}

// Key 30 lies in the shared block and returns 30 (0x1E, "A"). Key 103 is found in the table and
// gives 0xC8 ("Up"). Key 0, or a number above 88 that is not in the table, gives 0, which is
// kNoKey.
u8 ScanCodeFromLinuxKey(u32 linuxKey) {
    if (linuxKey >= 1 && linuxKey <= kLastSharedLinuxKey) {
        return static_cast<u8>(linuxKey);
    }
    for (auto [key, scanCode] : kLinuxExtendedKeys) {
        if (key == linuxKey) {
            return scanCode;
        }
    }
    return 0;
}
