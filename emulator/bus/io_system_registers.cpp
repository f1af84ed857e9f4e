// Keypad, RCNT and system control registers: interrupt control, WAITCNT with its bus
// cost update, and POSTFLG/HALTCNT.
#include "bus/interrupts.h"
#include "bus/io_register_table.h"
#include "bus/waitcnt.h"

using namespace io;

namespace {

constexpr u32 kKeycnt = 0x132;

// The unused halfwords after RCNT land in KEYCNT unmasked.
void WriteIntoKeycnt(u32, u16 value) {
    Store16(kKeycnt, value);
}

// A 1 bit acknowledges: IF writes can only lower the interrupt line.
void WriteIf(u32 offset, u16 value) {
    Store16(offset, Stored16(offset) & ~value);
}

// IE and IME: a request already in IF that the write enables is taken after the instruction.
template <u16 Mask> void WriteIrqEnable(u32 offset, u16 value) {
    Store16(offset, value & Mask);
    IrqEnablesChanged();
}

// Bits 13 and 15 are not the program's to change.
void WriteWaitcnt(u32 offset, u16 value) {
    Store16(offset, static_cast<u16>((value & 0x5FFF) | (Stored16(offset) & 0xA000)));
    ApplyWaitcntCosts(value);
}

void WriteHaltcnt(u32 offset, u16 value) {
    Store16(offset, value & 0x8001);
    (value & 0x8000) ? StopCpu() : HaltCpu();
}

constexpr IoRegisterSpan kSystemRegisters[] = {
    {0x130, 0x130, ReadMasked<0x03FF>, WriteIgnore},             // KEYINPUT, set by the keyboard poll
    {kKeycnt, kKeycnt, ReadMasked<0x03FF>, WriteMasked<0x03FF>}, // KEYCNT
    {0x134, 0x134, ReadMasked<0xC0FF>, WriteMasked<0xC0FF>},     // RCNT
    {0x136, 0x13E, ReadZero, WriteIntoKeycnt},                   // unused
    {0x200, 0x200, ReadMasked<0x3FFF>, WriteIrqEnable<0x3FFF>},  // IE
    {0x202, 0x202, ReadMasked<0x3FFF>, WriteIf},                 // IF
    {0x204, 0x204, ReadMasked<0xDFFF>, WriteWaitcnt},            // WAITCNT
    {0x208, 0x208, ReadMasked<0x0001>, WriteIrqEnable<0x0001>},  // IME
    {0x300, 0x300, ReadMasked<0x8001>, WriteHaltcnt},            // POSTFLG, HALTCNT
};

} // namespace

std::span<const IoRegisterSpan> SystemRegisterSpans() {
    return kSystemRegisters;
}
