// Each region is selected by the address's top byte, so the frontend mirrors it across its 16 MB
// as the bus does (96 KB of VRAM included: its last 32 KB repeat). The cartridge is the loaded
// image, never written by the frontend.
#include "memory_maps.h"

#include "core/machine_state.h"
#include "frontend_link.h"

#include <iterator>

void DescribeMemoryMaps() {
    constexpr u64 kTopByte = 0xFF000000;
    constexpr size_t kIoBytes = 0x400; // the register range; the rest of the file is unused
    static retro_memory_descriptor descriptors[] = {
        {RETRO_MEMDESC_SYSTEM_RAM, Machine.Ewram, 0, 0x02000000, kTopByte, 0, kEwramSize, "EWRAM"},
        {RETRO_MEMDESC_SYSTEM_RAM, Machine.Iwram, 0, 0x03000000, kTopByte, 0, kIwramSize, "IWRAM"},
        {0, Machine.IoRegisters, 0, 0x04000000, kTopByte, 0, kIoBytes, "IO"},
        {0, Machine.PaletteRam, 0, 0x05000000, kTopByte, 0, kPaletteSize, "PALETTE"},
        {RETRO_MEMDESC_VIDEO_RAM, Machine.Vram, 0, 0x06000000, kTopByte, 0, kVramSize, "VRAM"},
        {0, Machine.Oam, 0, 0x07000000, kTopByte, 0, kOamSize, "OAM"},
        {RETRO_MEMDESC_CONST, nullptr, 0, 0x08000000, 0xFE000000, 0, 0, "ROM"},
    };
    retro_memory_descriptor& cartridge = descriptors[std::size(descriptors) - 1];
    // The image's buffer: a whole number of 4 MB units, a power of two.
    cartridge.ptr = Machine.RomImage;
    cartridge.len = static_cast<size_t>(Machine.RomUnits) * kRomUnitSize;
    retro_memory_map map{descriptors, static_cast<unsigned>(std::size(descriptors))};
    frontend::Environment(RETRO_ENVIRONMENT_SET_MEMORY_MAPS, &map);
}
