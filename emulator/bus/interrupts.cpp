// Interrupt requests.
#include "bus/interrupts.h"

#include "bus/io_memory.h"
#include "cpu/cpu.h"

void RaiseIrq(u16 bits) {
    io::Store16(0x202, io::Stored16(0x202) | bits);
    if ((io::Stored16(0x200) & bits) && IrqMasterEnabled()) {
        TryEnterIrq();
    }
}

bool IrqRequested() {
    return (io::Stored16(0x200) & io::Stored16(0x202)) != 0;
}

bool IrqMasterEnabled() {
    return Machine.IoRegisters[0x208] & 1;
}

namespace {

// A halt entered while an enabled interrupt is already requested ends at once; otherwise the
// run loop ends it when one is requested.
void EnterLowPower(u8 flag) {
    if (IrqRequested()) {
        return;
    }
    Machine.RunFlags |= flag;
    Machine.SliceCounter = 0;
}

} // namespace

void HaltCpu() {
    EnterLowPower(kRunFlagHalt);
}

void StopCpu() {
    EnterLowPower(kRunFlagStop);
}
