// Palette writes: every store refreshes the host colour of the halfwords it touches.
#include "bus/palette.h"

#include "bus/memory_regions.h"
#include "bus/memory_tables.h"

void PaletteWrite16(u32 address, u16 value) {
    u32 offset = address & 0x3FE;
    bus::StoreLe<u16>(&Machine.PaletteRam[offset], value);
    Machine.HostPalette[offset / 2] = HostColour(value);
    ++MemoryWrites.Palette;
}

void PaletteWrite32(u32 address, u32 value) {
    u32 offset = address & 0x3FC;
    bus::StoreLe<u32>(&Machine.PaletteRam[offset], value);
    Machine.HostPalette[offset / 2] = HostColour(static_cast<u16>(value));
    Machine.HostPalette[offset / 2 + 1] = HostColour(static_cast<u16>(value >> 16));
    ++MemoryWrites.Palette;
}

// Palette RAM sits on a 16-bit bus: a byte store puts the byte on both halves of it.
void PaletteWrite8(u32 address, u8 value) {
    PaletteWrite16(address, static_cast<u16>(value * 0x0101u));
}
