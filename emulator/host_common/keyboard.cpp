// Buffered keyboard events, applied to KEYINPUT once per frame in the order they came.
#include "host_common/keyboard.h"

#include "bus/io_memory.h"
#include "core/machine_state.h"
#include "host_common/dumps.h"

namespace {

struct KeyEvent {
    u8 scanCode;
    bool down;
};

KeyEvent buffer[kKeyboardBufferSize];
u32 count = 0;
bool overflow = false;

} // namespace

void QueueKeyEvent(u8 scanCode, bool down) {
    if (count == kKeyboardBufferSize) {
        overflow = true;
        return;
    }
    buffer[count++] = {scanCode, down};
}

void ClearKeyEvents() {
    count = 0;
    overflow = false;
}

void PollKeyboard() {
    if (overflow) {
        ClearKeyEvents();
        return;
    }
    u16 keys = io::Stored16(0x130);
    for (u32 i = 0; i < count; ++i) {
        const KeyEvent& event = buffer[i];
        for (u32 bit = 0; bit < 10; ++bit) {
            if (Machine.KeyMap[bit] == event.scanCode) {
                keys = event.down ? keys & ~(1u << bit) : keys | (1u << bit);
            }
        }
        if (event.scanCode == kScanF12) {
            HandleDumpKey(event.down);
        }
    }
    io::Store16(0x130, keys);
    ClearKeyEvents();
}
