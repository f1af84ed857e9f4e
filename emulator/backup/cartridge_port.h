// The cartridge's GPIO port: data 0x080000C4, direction 0x080000C6, control 0x080000C8.
// While control bit 0 is clear the registers are write-only and reads give the ROM bytes.
#pragma once

#include "core/types.h"

// Halfword and word write handlers of region 8: the port's registers, else the cartridge.
void CartridgePortWrite16(u32 address, u16 value);
void CartridgePortWrite32(u32 address, u32 value);
// Installs the region-8 read handlers that the port's state asks for: the plain cartridge
// reads, or while the port is readable the reads that show its registers. Called on every
// control write and wherever the handler tables are rebuilt.
void InstallCartridgePortReads();
