// I/O register file. Plain storage until the register table is built.
#include "bus/io_registers.h"

#include "bus/memory_regions.h"

u8 IoRead8(u32 address) { return Machine.IoRegisters[address & 0x7FF]; }
u16 IoRead16(u32 address) { return bus::LoadLe<u16>(&Machine.IoRegisters[address & 0x7FE]); }
u32 IoRead32(u32 address) { return bus::LoadLe<u32>(&Machine.IoRegisters[address & 0x7FC]); }
void IoWrite8(u32 address, u8 value) { Machine.IoRegisters[address & 0x7FF] = value; }
void IoWrite16(u32 address, u16 value) { bus::StoreLe<u16>(&Machine.IoRegisters[address & 0x7FE], value); }
void IoWrite32(u32 address, u32 value) { bus::StoreLe<u32>(&Machine.IoRegisters[address & 0x7FC], value); }
