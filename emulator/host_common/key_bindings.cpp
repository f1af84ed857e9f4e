// Key binding tables. The defaults are the ten keys of the original keyboard map, the keys a
// newcomer tries first (arrows, Z/X, Enter, Backspace) as alternates, and the usual gamepad
// layout: the south button is A, the east button B.
#include "host_common/key_bindings.h"

#include "core/machine_state.h"
#include "host_common/key_names.h"
#include "host_common/keyboard.h"
#include "host_common/settings_names.h"

#include <cstring>

namespace {

// Indexed by KEYINPUT bit. BindingValueName also uses these names as the suffix of each stored
// value's name, so renaming an entry changes which setting is read, and a value stored under the
// old name would be missing, leaving that slot on its default.
constexpr const char* kGbaKeyNames[kGbaKeyCount] = {"A",    "B",  "Select", "Start", "Right",
                                                    "Left", "Up", "Down",   "R",     "L"};

// R and L hold kNoKey, so those two GBA keys have no alternate key by default.
constexpr u8 kDefaultAlternates[kGbaKeyCount] = {0x2D, 0x2C, 0x0E, 0x1C,   0xCD,
                                                 0xCB, 0xC8, 0xD0, kNoKey, kNoKey};
// In KEYINPUT bit order like the other tables: Select is on the back button, R on the right
// shoulder and L on the left.
constexpr u8 kDefaultPad[kGbaKeyCount] = {kPadA,    kPadB,  kPadBack, kPadStart,         kPadRight,
                                          kPadLeft, kPadUp, kPadDown, kPadRightShoulder, kPadLeftShoulder};

// F1-F9 and F11 (states, full screen), Tab (fast forward), P and Pause (pause), F12 (dumps),
// and Escape, which cancels the key dialog's wait and so cannot be chosen in it.
constexpr u8 kReservedKeys[] = {0x3B, 0x3C, 0x3D,     0x3E, 0x3F, 0x40, 0x41, 0x42,
                                0x43, 0x57, kScanF12, 0x0F, 0x19, 0xC5, 0x01};

// Keyboard and Alternate draw on the same scan codes, so they form one pool, while Pad codes only
// clash with Pad. Keyboard against Alternate gives false == false, which is true; Keyboard against
// Pad gives false == true, which is false.
bool SharesCodes(BindingColumn a, BindingColumn b) {
    return (a == BindingColumn::Pad) == (b == BindingColumn::Pad);
}

// BindingSlot has no operator==, so column and bit are compared here.
bool SameSlot(BindingSlot a, BindingSlot b) {
    return a.column == b.column && a.bit == b.bit;
}

// Both lookups ignore case; nothing comes back for an unknown name, which leaves the slot as it
// was.
std::optional<u8> CodeFromName(BindingColumn column, const std::string& name) {
    return column == BindingColumn::Pad ? PadButtonFromName(name) : KeyFromName(name);
}

// Visits all ten Keyboard slots, then Alternate, then Pad. FindConflict reports the first holder
// it meets in this order.
template <typename Visit> void ForEachSlot(Visit visit) {
    for (BindingColumn column : kBindingColumns) {
        for (u32 bit = 0; bit < kGbaKeyCount; ++bit) {
            visit(BindingSlot{column, bit});
        }
    }
}

// Gives the defaults back to slots that are not on them and clash, until nothing clashes:
// each round puts one more slot on its default and the defaults never clash, so it ends.
void ResolveClashes(KeyBindings& bindings, const KeyBindings& defaults) {
    // Whole passes repeat until one changes nothing, because a reset can clear a clash already
    // passed or expose a new one.
    bool changed = true;
    while (changed) {
        changed = false;
        ForEachSlot([&](BindingSlot slot) {
            BindingConflict conflict = FindConflict(bindings, slot, bindings[slot]);
            if (conflict.kind == BindingConflict::kNone) {
                return;
            }
            // For kTaken, both the slot and its holder go back to their defaults if they are off
            // them. For kReserved the holder is the slot itself, so only that slot is reset. For
            // example, if A's keyboard key was read as the code B's alternate holds by default, A
            // gets its default back and B's alternate stays as it is.
            for (BindingSlot involved : {slot, conflict.holder}) {
                if (bindings[involved] != defaults[involved] &&
                    (conflict.kind == BindingConflict::kTaken || SameSlot(involved, slot))) {
                    bindings[involved] = defaults[involved];
                    changed = true;
                }
            }
        });
    }
}

} // namespace

// One switch serves both operator[] overloads: auto& deduces const u8& for a const KeyBindings.
// Every column other than the two keyboard ones lands on pad. slot.bit is not checked, so callers
// keep it below kGbaKeyCount.
template <typename Bindings> auto& CodeOf(Bindings& bindings, BindingSlot slot) {
    switch (slot.column) {
    case BindingColumn::Keyboard:
        return bindings.keyboard[slot.bit];
    case BindingColumn::Alternate:
        return bindings.alternate[slot.bit];
    default:
        return bindings.pad[slot.bit];
    }
}

u8& KeyBindings::operator[](BindingSlot slot) {
    return CodeOf(*this, slot);
}

u8 KeyBindings::operator[](BindingSlot slot) const {
    return CodeOf(*this, slot);
}

KeyBindings DefaultKeyBindings() {
    KeyBindings bindings{};
    std::memcpy(bindings.keyboard, kDefaultKeyMap, kGbaKeyCount);
    std::memcpy(bindings.alternate, kDefaultAlternates, kGbaKeyCount);
    std::memcpy(bindings.pad, kDefaultPad, kGbaKeyCount);
    return bindings;
}

// A bit of kGbaKeyCount or more gives an empty string.
const char* GbaKeyName(u32 bit) {
    return bit < kGbaKeyCount ? kGbaKeyNames[bit] : "";
}

// The pad needs its own marker because 0 is kPadA.
u8 NoCode(BindingColumn column) {
    return column == BindingColumn::Pad ? kNoPadButton : kNoKey;
}

// NoCode gives an empty name on both sides: KeyName has no entry for 0 and PadButtonName is out of
// range for 0xFF. WriteKeyBindings therefore stores an empty value, which KeyBindingsFromSettings
// reads back as none.
std::string CodeName(BindingColumn column, u8 code) {
    return std::string(column == BindingColumn::Pad ? PadButtonName(code) : KeyName(code));
}

bool IsReservedKey(u8 scanCode) {
    for (u8 reserved : kReservedKeys) {
        if (reserved == scanCode) {
            return true;
        }
    }
    return false;
}

// A slot set to none never clashes. Reserved keys apply to the two keyboard columns only. The slot
// itself is skipped, so offering the code it already holds is accepted.
BindingConflict FindConflict(const KeyBindings& bindings, BindingSlot slot, u8 code) {
    if (code == NoCode(slot.column)) {
        return {};
    }
    if (slot.column != BindingColumn::Pad && IsReservedKey(code)) {
        return {BindingConflict::kReserved, slot};
    }
    BindingConflict found;
    ForEachSlot([&](BindingSlot other) {
        if (found.kind == BindingConflict::kNone && !SameSlot(other, slot) &&
            SharesCodes(other.column, slot.column) && bindings[other] == code) {
            found = {BindingConflict::kTaken, other};
        }
    });
    return found;
}

std::string BindingValueName(BindingSlot slot) {
    const char* prefix = slot.column == BindingColumn::Keyboard    ? settings::kKeyPrefix
                         : slot.column == BindingColumn::Alternate ? settings::kAltKeyPrefix
                                                                   : settings::kPadPrefix;
    return std::string(prefix) + kGbaKeyNames[slot.bit];
}

// Each slot starts on its default and only a value that is present and readable overrides it. An
// unknown name is ignored without notice, and clashes are then settled against the defaults.
KeyBindings KeyBindingsFromSettings(const SettingReader& read) {
    const KeyBindings defaults = DefaultKeyBindings();
    KeyBindings bindings = defaults;
    ForEachSlot([&](BindingSlot slot) {
        std::optional<std::string> value = read(BindingValueName(slot));
        if (!value) {
            return;
        }
        if (value->empty()) {
            bindings[slot] = NoCode(slot.column);
        } else if (std::optional<u8> code = CodeFromName(slot.column, *value)) {
            bindings[slot] = *code;
        }
    });
    ResolveClashes(bindings, defaults);
    return bindings;
}

// Writes every slot, including the empty ones, so a later read overrides each default.
void WriteKeyBindings(const KeyBindings& bindings, const SettingWriter& write) {
    ForEachSlot(
        [&](BindingSlot slot) { write(BindingValueName(slot), CodeName(slot.column, bindings[slot])); });
}

// PollKeyboard reads these three machine maps for every event, so a change takes effect from the
// next poll.
void ApplyKeyBindings(const KeyBindings& bindings) {
    std::memcpy(Machine.KeyMap, bindings.keyboard, kGbaKeyCount);
    std::memcpy(Machine.AltKeyMap, bindings.alternate, kGbaKeyCount);
    std::memcpy(Machine.PadMap, bindings.pad, kGbaKeyCount);
}

KeyBindings CurrentKeyBindings() {
    KeyBindings bindings{};
    std::memcpy(bindings.keyboard, Machine.KeyMap, kGbaKeyCount);
    std::memcpy(bindings.alternate, Machine.AltKeyMap, kGbaKeyCount);
    std::memcpy(bindings.pad, Machine.PadMap, kGbaKeyCount);
    return bindings;
}
