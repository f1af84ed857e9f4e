// Buffered key and button events, applied to KEYINPUT once per frame in the order they came.
// Only the GBA keys an event is bound to change; each is recomputed from everything held, so
// a key on the keyboard and a button on a gamepad play one GBA key together.
#include "host_common/keyboard.h"

#include "bus/io_memory.h"
#include "core/machine_state.h"
#include "host_common/dumps.h"
#include "host_common/key_bindings.h"
#include "host_common/key_names.h"

#include <bitset>

namespace {

enum class Source : u8 { Keyboard, Pad };

struct InputEvent {
    Source source;
    u8 code;
    bool down;
};

InputEvent buffer[kKeyboardBufferSize];
u32 count = 0;
bool overflow = false;

std::bitset<256> heldKeys;
std::bitset<64> heldPad;

constexpr u32 kFirstDirectionBit = 4;

void Queue(Source source, u8 code, bool down) {
    if (count == kKeyboardBufferSize) {
        overflow = true;
        return;
    }
    buffer[count++] = {source, code, down};
}

bool KeyHeld(u8 scanCode) {
    return scanCode != kNoKey && heldKeys.test(scanCode);
}

bool PadHeld(u8 code) {
    return code < heldPad.size() && heldPad.test(code);
}

u8 StickCode(u32 bit) {
    u32 direction = bit - kFirstDirectionBit;
    return direction < kPadStickCodes ? static_cast<u8>(kPadStickRight + direction) : kNoPadButton;
}

bool BoundTo(const InputEvent& event, u32 bit) {
    if (event.code == kNoKey && event.source == Source::Keyboard) {
        return false; // would match every empty slot
    }
    if (event.source == Source::Keyboard) {
        return Machine.KeyMap[bit] == event.code || Machine.AltKeyMap[bit] == event.code;
    }
    return event.code != kNoPadButton && (Machine.PadMap[bit] == event.code || StickCode(bit) == event.code);
}

bool GbaKeyHeld(u32 bit) {
    return KeyHeld(Machine.KeyMap[bit]) || KeyHeld(Machine.AltKeyMap[bit]) || PadHeld(Machine.PadMap[bit]) ||
           PadHeld(StickCode(bit));
}

} // namespace

void QueueKeyEvent(u8 scanCode, bool down) {
    Queue(Source::Keyboard, scanCode, down);
}

void QueuePadEvent(u8 button, bool down) {
    Queue(Source::Pad, button, down);
}

void ClearKeyEvents() {
    count = 0;
    overflow = false;
}

void ResetHeldInputs() {
    heldKeys.reset();
    heldPad.reset();
}

void PollKeyboard() {
    if (overflow) {
        ClearKeyEvents();
        return;
    }
    u16 keys = io::Stored16(0x130);
    for (u32 i = 0; i < count; ++i) {
        const InputEvent& event = buffer[i];
        if (event.source == Source::Keyboard) {
            heldKeys[event.code] = event.down;
        } else if (event.code < heldPad.size()) {
            heldPad[event.code] = event.down;
        }
        for (u32 bit = 0; bit < kGbaKeyCount; ++bit) {
            if (BoundTo(event, bit)) {
                keys = GbaKeyHeld(bit) ? keys & ~(1u << bit) : keys | (1u << bit);
            }
        }
        if (event.source == Source::Keyboard && event.code == kScanF12) {
            HandleDumpKey(event.down);
        }
    }
    io::Store16(0x130, keys);
    ClearKeyEvents();
}
