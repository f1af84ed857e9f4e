// Interrupt requests.
#include "bus/interrupts.h"

#include "bus/io_memory.h"
#include "cpu/cpu.h"
#include "cpu/cpu_internal.h"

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

// The interrupt line is IME and (IE & IF) together, so enabling a request that is already there
// raises it as a new request would. The CPU takes it between instructions: the slice ends here and
// the run loop enters the handler before the next one.
void IrqEnablesChanged() {
    if (IrqRequested() && IrqMasterEnabled() && !(Machine.Cpu.Cpsr & kFlagI)) {
        Machine.RunFlags |= kRunFlagIrqDue;
        EndSliceAfterInstruction();
    }
}

void TakeDueIrq() {
    Machine.RunFlags &= static_cast<u8>(~kRunFlagIrqDue);
    if (IrqRequested() && IrqMasterEnabled()) {
        TryEnterIrq();
    }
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
