// Interrupt requests.
#include "bus/interrupts.h"

#include "bus/io_memory.h"
#include "cpu/cpu.h"

void RaiseIrq(u16 bits) {
    io::Store16(0x202, io::Stored16(0x202) | bits);
    if ((io::Stored16(0x200) & bits) && (Machine.IoRegisters[0x208] & 1)) {
        TryEnterIrq();
    }
}

void HaltCpu() {
    Machine.RunFlags |= kRunFlagHalt;
    Machine.SliceCounter = 0;
}

void StopCpu() {
    Machine.RunFlags |= kRunFlagStop;
    Machine.SliceCounter = 0;
}
