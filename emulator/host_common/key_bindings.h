// Which keyboard keys and gamepad buttons play the ten GBA keys: the defaults, the conflict
// rule of the key dialog, and the stored form in the settings (one value per key and column,
// holding a key or button name) with its fall-back to the defaults for whatever is bad.
#pragma once

#include "core/types.h"

#include <functional>
#include <optional>
#include <string>

constexpr u32 kGbaKeyCount = 10;

// Each GBA key has a keyboard key, an alternate keyboard key and a gamepad button.
enum class BindingColumn : u8 { Keyboard, Alternate, Pad };
constexpr BindingColumn kBindingColumns[] = {BindingColumn::Keyboard, BindingColumn::Alternate,
                                             BindingColumn::Pad};

struct BindingSlot {
    BindingColumn column;
    u32 bit; // KEYINPUT bit of the GBA key
};

// Keyboard codes are scan codes (kNoKey for none), pad codes are PadButton (kNoPadButton).
struct KeyBindings {
    u8 keyboard[kGbaKeyCount];
    u8 alternate[kGbaKeyCount];
    u8 pad[kGbaKeyCount];

    u8& operator[](BindingSlot slot);
    u8 operator[](BindingSlot slot) const;
    bool operator==(const KeyBindings&) const = default;
};

KeyBindings DefaultKeyBindings();
// "A", "B", "Select", "Start", "Right", "Left", "Up", "Down", "R", "L".
const char* GbaKeyName(u32 bit);
u8 NoCode(BindingColumn column);
// The name of a slot's code ("K", "dpup"), empty for none.
std::string CodeName(BindingColumn column, u8 code);

// Keys the emulator answers itself (F12 and its shortcuts); they play no GBA key.
bool IsReservedKey(u8 scanCode);

// What stops `code` from going into `slot`: nothing, the emulator's own use of the key, or
// another slot that holds it (both keyboard columns share one set of keys).
struct BindingConflict {
    enum Kind { kNone, kReserved, kTaken } kind = kNone;
    BindingSlot holder{};
};
BindingConflict FindConflict(const KeyBindings& bindings, BindingSlot slot, u8 code);

// Settings value name of a slot: "KeyA", "AltKeyA", "PadA", "KeySelect", ...
std::string BindingValueName(BindingSlot slot);
// A missing value keeps the default; an empty one means none; a name that is unknown,
// reserved or taken twice gives the defaults to the slots concerned.
using SettingReader = std::function<std::optional<std::string>(const std::string& name)>;
KeyBindings KeyBindingsFromSettings(const SettingReader& read);
using SettingWriter = std::function<void(const std::string& name, const std::string& value)>;
void WriteKeyBindings(const KeyBindings& bindings, const SettingWriter& write);

// The machine's key maps: KeyMap, AltKeyMap and PadMap.
void ApplyKeyBindings(const KeyBindings& bindings);
KeyBindings CurrentKeyBindings();
