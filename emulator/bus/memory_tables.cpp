// BuildMemoryTables: one readable list of region handlers per width.
#include "bus/memory_tables.h"

#include "backup/backup.h"
#include "backup/cartridge_port.h"
#include "bus/backup_region.h"
#include "bus/bios_region.h"
#include "bus/io_registers.h"
#include "bus/memory_regions.h"
#include "bus/palette.h"

using namespace bus;

namespace {

// One routine per access width. Install copies all six into the machine's tables at the same
// region index.
struct RegionHandlers {
    Read8Handler read8;
    Read16Handler read16;
    Read32Handler read32;
    Write8Handler write8;
    Write16Handler write16;
    Write32Handler write32;
};

// The mask sets the mirror size. EWRAM with 0x3FFFF repeats every 256 KB, and IWRAM with 0x7FFF
// repeats every 32 KB.
template <auto Buffer, u32 Mask>
constexpr RegionHandlers kRam = {RamRead<Buffer, Mask, u8>,   RamRead<Buffer, Mask, u16>,
                                 RamRead<Buffer, Mask, u32>,  RamWrite<Buffer, Mask, u8>,
                                 RamWrite<Buffer, Mask, u16>, RamWrite<Buffer, Mask, u32>};

// Reads return 0 and writes are dropped.
constexpr RegionHandlers kUnmapped = {ReadZero<u8>,    ReadZero<u16>,    ReadZero<u32>,
                                      IgnoreWrite<u8>, IgnoreWrite<u16>, IgnoreWrite<u32>};

// Only byte writes reach BiosWrite8. Halfword and word stores to the BIOS are dropped.
constexpr RegionHandlers kBios = {BiosRead8,  BiosRead16,       BiosRead32,
                                  BiosWrite8, IgnoreWrite<u16>, IgnoreWrite<u32>};

// Every width goes through the I/O register dispatch, which builds its byte and word accesses from
// halfword handlers.
constexpr RegionHandlers kIo = {IoRead8, IoRead16, IoRead32, IoWrite8, IoWrite16, IoWrite32};

// Reads are plain masked loads, while all three write widths go through the palette routines.
constexpr RegionHandlers kPalette = {RamRead<&MachineState::PaletteRam, 0x3FF, u8>,
                                     RamRead<&MachineState::PaletteRam, 0x3FF, u16>,
                                     RamRead<&MachineState::PaletteRam, 0x3FF, u32>,
                                     PaletteWrite8,
                                     PaletteWrite16,
                                     PaletteWrite32};

// OAM takes halfwords and words only: a byte store does not reach it.
constexpr RegionHandlers kOam = {RamRead<&MachineState::Oam, 0x3FF, u8>,
                                 RamRead<&MachineState::Oam, 0x3FF, u16>,
                                 RamRead<&MachineState::Oam, 0x3FF, u32>,
                                 IgnoreWrite<u8>,
                                 OamWrite<u16>,
                                 OamWrite<u32>};

// Byte stores use VramWrite8, which fills both bytes of the halfword.
constexpr RegionHandlers kVram = {VramRead<u8>, VramRead<u16>,  VramRead<u32>,
                                  VramWrite8,   VramWrite<u16>, VramWrite<u32>};

// Only halfword writes reach CartridgeHalfwordWrite. Byte and word stores to the cartridge are
// dropped.
template <u32 Mask>
constexpr RegionHandlers kCartridge = {CartridgeRead<Mask, u8>,  CartridgeRead<Mask, u16>,
                                       CartridgeRead<Mask, u32>, IgnoreWrite<u8>,
                                       CartridgeHalfwordWrite,   IgnoreWrite<u32>};

// Only byte writes reach the backup device; wider stores are dropped.
constexpr RegionHandlers kBackup = {BackupRead,  BackupRead16,     BackupRead32,
                                    BackupWrite, IgnoreWrite<u16>, IgnoreWrite<u32>};

// Cartridge handlers exist for 1, 2, 4 and 8 units; start-up rounds other capacities up.
const RegionHandlers& CartridgeHandlers(u32 romUnits) {
    // Each doubling of units doubles the mask. With 1 unit, 0x08400010 & 0x3FFFFF gives 0x10, so
    // the image repeats every 4 MB. The default case covers 8 units and any other count, with a 32
    // MB mask.
    switch (romUnits) {
    case 1:
        return kCartridge<0x3FFFFF>;
    case 2:
        return kCartridge<0x7FFFFF>;
    case 4:
        return kCartridge<0xFFFFFF>;
    default:
        return kCartridge<0x1FFFFFF>;
    }
}

// Overwrites all six entries of the region, including any earlier overrides.
void Install(u32 region, const RegionHandlers& h) {
    Machine.Read8Table[region] = h.read8;
    Machine.Read16Table[region] = h.read16;
    Machine.Read32Table[region] = h.read32;
    Machine.Write8Table[region] = h.write8;
    Machine.Write16Table[region] = h.write16;
    Machine.Write32Table[region] = h.write32;
}

} // namespace

// Reads Machine.RomUnits and Machine.ConfiguredSaveMethod, so both must be set before this is
// called. Calling it again also clears the backup state.
void BuildMemoryTables() {
    Install(0, kBios);
    Install(1, kUnmapped);
    Install(2, kRam<&MachineState::Ewram, 0x3FFFF>);
    Install(3, kRam<&MachineState::Iwram, 0x7FFF>);
    Install(4, kIo);
    Install(5, kPalette);
    Install(6, kVram);
    Install(7, kOam);
    // Regions 8-13 all receive the same cartridge handlers.
    for (u32 region = 8; region <= 13; ++region) {
        Install(region, CartridgeHandlers(Machine.RomUnits));
    }
    // The GPIO port's registers sit among the first cartridge region's header bytes.
    Machine.Write16Table[8] = CartridgePortWrite16;
    // These overrides must come after the loop, or Install would replace them. Reads and byte
    // writes of region 8 stay with the cartridge handlers.
    Machine.Write32Table[8] = CartridgePortWrite32;
    Install(14, kBackup);
    Install(15, kUnmapped);

    // The backup state is reset to its defaults first, then given the configured save method.
    Machine.Backup = BackupState{};
    Machine.Backup.SaveMethod = Machine.ConfiguredSaveMethod;
}
