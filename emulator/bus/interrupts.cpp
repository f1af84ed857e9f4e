// Interrupt requests.
#include "bus/interrupts.h"

#include "bus/memory_regions.h"
#include "cpu/cpu.h"

void RaiseIrq(u16 bits) {
    u8* io = Machine.IoRegisters;
    u16 flags = bus::LoadLe<u16>(io + 0x202) | bits;
    bus::StoreLe<u16>(io + 0x202, flags);
    if ((bus::LoadLe<u16>(io + 0x200) & bits) && (io[0x208] & 1)) {
        TryEnterIrq();
    }
}

void HaltCpu() {
    Machine.RunFlags |= 1;
    Machine.SliceCounter = 0;
}

void StopCpu() {
    Machine.RunFlags |= 2;
    Machine.SliceCounter = 0;
}
