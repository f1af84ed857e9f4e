// Run loop. Placeholder until the interpreter lands: cycles pass without execution.
#include "core/machine_state.h"
#include "cpu/cpu.h"

void BuildDecodeTables() {}

void ResetCpu(u32 bootFromBios) {
    Machine.Cpu.Regs[15] = bootFromBios == 1 ? 0 : 0x08000000;
    Machine.Cpu.Cpsr = bootFromBios == 1 ? 0xD3 : 0x1F;
    Machine.BiosLatch = 0xE129F000;
}

void RunCpu(i32 cycles) {
    Machine.CycleBudget += cycles;
    Machine.FrameCycles += Machine.CycleBudget;
    Machine.CycleBudget = 0;
}

void TryEnterIrq() {}
void EnterSwi(bool) {}
