// The bus as programs see it: mirroring, the cartridge by capacity, the BIOS read rule,
// palette, VRAM and OAM byte writes.
#include "bus/bus.h"
#include "core/machine_state.h"
#include "support/machine_fixture.h"
#include "support/test_names.h"

#include <gtest/gtest.h>

namespace {

// An image whose bytes are their offset's low byte, of the given size.
std::string CountingImage(u32 size) {
    std::vector<u8> bytes(size);
    for (u32 i = 0; i < size; ++i) {
        bytes[i] = static_cast<u8>(i ^ (i >> 8) ^ (i >> 16));
    }
    return WriteBytes(MakeTempDir() + "/image.gba", bytes);
}

class MemoryMap : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(StartMachine(CountingImage(1024)), 0u); }
    void TearDown() override { StopMachine(); }
};

TEST_F(MemoryMap, VramUpperWindowMirrorsTheLastThirtyTwoKilobytes) {
    Machine.Vram[0x10004] = 0x11;
    Machine.Vram[4] = 0x22;
    EXPECT_EQ(BusRead8(0x06018004), 0x11);
    EXPECT_EQ(BusRead8(0x06020004), 0x22);
    BusWrite16(0x0601FFFE, 0xBEEF);
    EXPECT_EQ(Machine.Vram[0x17FFE], 0xEF);
    EXPECT_EQ(BusRead32(0x06017FFC) >> 16, 0xBEEFu);
}

TEST_F(MemoryMap, BusIgnoresTheTopFourAddressBits) {
    Machine.Ewram[0x10] = 0x5A;
    EXPECT_EQ(BusRead8(0x12000010), 0x5A);
    BusWrite32(0xF3000020, 0x01020304);
    EXPECT_EQ(BusRead32(0x03000020), 0x01020304u);
    EXPECT_EQ(BusRead32(0x03008020), 0x01020304u); // IWRAM repeats every 32 KB
    EXPECT_EQ(BusRead32(0x02040000), BusRead32(0x02000000));
}

TEST_F(MemoryMap, UnmappedRegionsReadZeroAndDropWrites) {
    for (u32 base : {0x01000000u, 0x0F000000u}) {
        BusWrite32(base, 0xFFFFFFFF);
        EXPECT_EQ(BusRead8(base), 0);
        EXPECT_EQ(BusRead16(base), 0);
        EXPECT_EQ(BusRead32(base), 0u);
    }
}

TEST_F(MemoryMap, WideAccessesAlignTheirAddress) {
    BusWrite32(0x02000103, 0xAABBCCDD);
    EXPECT_EQ(BusRead32(0x02000100), 0xAABBCCDDu);
    BusWrite16(0x02000201, 0x1234);
    EXPECT_EQ(BusRead16(0x02000200), 0x1234);
    EXPECT_EQ(BusRead8(0x02000201), 0x12);
}

// Palette RAM has a 16-bit bus: a byte store writes the byte into both halves of the
// halfword, whichever half it addresses, and the host colour follows.
TEST_F(MemoryMap, PaletteByteWritesFillTheHalfwordAndRefreshTheHostColour) {
    struct {
        u32 address;
        u8 value;
        u16 halfword;
    } cases[] = {{0x05000001, 0x12, 0x1212},
                 {0x05000000, 0x34, 0x3434},
                 {0x050003FF, 0x7C, 0x7C7C},
                 {0x05000603, 0xE5, 0xE5E5}};
    for (auto c : cases) {
        u32 even = c.address & ~1u;
        BusWrite16(even, 0x7FFF);
        BusWrite8(c.address, c.value);
        EXPECT_EQ(BusRead16(even), c.halfword) << std::hex << c.address;
        u16 h = c.halfword;
        u16 host = static_cast<u16>(((h & 0x1F) << 11) | (((h >> 5) & 0x1F) << 6) | ((h >> 10) & 0x1F));
        EXPECT_EQ(Machine.HostPalette[(c.address & 0x3FE) / 2], host) << std::hex << c.address;
    }
}

// The same stores made by ARM and THUMB code, read back by the program.
TEST(BusProgram, ByteStoresReachPaletteRamOnBothHalvesAndMissOam) {
    HeadlessResult result = RunHeadless({"--frames", "1", "--peek", "03000000:6", "--data-dir", MakeTempDir(),
                                         TestProgram("bus_byte_stores")});
    ASSERT_EQ(result.exitCode, 0) << result.output;
    EXPECT_EQ(result.values["mem[0x03000014]"], "D0E0D0E0");
    EXPECT_EQ(result.values["mem[0x03000000]"], "00001212");
    EXPECT_EQ(result.values["mem[0x03000004]"], "00003434");
    EXPECT_EQ(result.values["mem[0x03000008]"], "00007C7C");
    EXPECT_EQ(result.values["mem[0x0300000C]"], "00005656"); // THUMB
    EXPECT_EQ(result.values["mem[0x03000010]"], "00001111"); // OAM unchanged
}

TEST_F(MemoryMap, PaletteWordWritesConvertBothHalfwords) {
    BusWrite32(0x05000204, 0x001F7C00);            // pure blue at 0x204, pure red at 0x206
    EXPECT_EQ(Machine.HostPalette[0x102], 0x001F); // blue lands in bits 0-4
    EXPECT_EQ(Machine.HostPalette[0x103], 0xF800); // red lands in bits 11-15
    BusWrite16(0x05000400, 0x03E0);                // palette repeats every 1 KB
    EXPECT_EQ(Machine.HostPalette[0], 0x07C0);     // green in bits 6-10, bit 5 clear
}

TEST_F(MemoryMap, VramByteWritesFillTheHalfwordButOamIgnoresThem) {
    BusWrite8(0x06000001, 0xAB);
    EXPECT_EQ(BusRead16(0x06000000), 0xABAB);
    BusWrite8(0x06014003, 0xCD); // sprite area too
    EXPECT_EQ(BusRead16(0x06014002), 0xCDCD);
    BusWrite16(0x07000000, 0x1111);
    BusWrite8(0x07000001, 0x22);
    BusWrite8(0x07000000, 0x33);
    EXPECT_EQ(BusRead16(0x07000000), 0x1111);
}

TEST_F(MemoryMap, CartridgeRejectsByteAndWordWrites) {
    u32 before = BusRead32(0x08000010);
    BusWrite8(0x08000010, 0x00);
    BusWrite32(0x08000010, 0);
    EXPECT_EQ(BusRead32(0x08000010), before);
}

struct BiosCase {
    const char* name;
    u32 pc;
    bool thumb;
    int width;
    u32 address;
    u32 expected;
};

class BiosReadRule : public ::testing::TestWithParam<BiosCase> {
protected:
    void SetUp() override {
        ASSERT_EQ(StartMachine(CountingImage(64)), 0u);
        for (u32 i = 0; i < kBiosSize; ++i) {
            Machine.BiosImage[i] = static_cast<u8>(0xB0 + i);
        }
        Machine.BiosLatch = 0xE129F000;
    }
    void TearDown() override { StopMachine(); }
};

TEST_P(BiosReadRule, ReturnsImageLatchOrInstructionStream) {
    const BiosCase& c = GetParam();
    Machine.Cpu.Regs[15] = c.pc;
    Machine.Cpu.Cpsr = c.thumb ? 0x3F : 0x1F;
    u32 value = c.width == 1   ? BusRead8(c.address)
                : c.width == 2 ? BusRead16(c.address)
                               : BusRead32(c.address);
    EXPECT_EQ(value, c.expected) << c.name;
}

// Image bytes are (offset ^ offset>>8 ^ offset>>16) & 0xFF: word at 8 = 0x0B0A0908, at 4 = 0x07060504.
INSTANTIATE_TEST_SUITE_P(
    Widths, BiosReadRule,
    ::testing::Values(
        BiosCase{"word from cartridge below 0x4000 gives latch", 0x08000004, false, 4, 0x10, 0xE129F000},
        BiosCase{"word at 0x4000 from ARM reads r15+4", 0x08000004, false, 4, 0x4000, 0x0B0A0908},
        BiosCase{"word at 0x4000 from THUMB reads r15+2", 0x08000002, true, 4, 0x4000, 0x07060504},
        BiosCase{"halfword from inside the BIOS", 0x00000104, false, 2, 0x2, 0xB3B2},
        BiosCase{"halfword counts r15 below 16 MB as inside", 0x00FF0000, false, 2, 0x2, 0xB3B2},
        BiosCase{"byte counts only r15 below 0x4000 as inside", 0x00FF0000, false, 1, 0x1, 0xF0},
        BiosCase{"byte from inside", 0x00000100, false, 1, 0x3, 0xB3},
        BiosCase{"halfword latch by address bit 1", 0x08000004, false, 2, 0x2, 0xE129},
        BiosCase{"byte at 0x4001 from ARM reads r15+1", 0x08000004, false, 1, 0x4001, 0x05},
        BiosCase{"word from region 0 above the BIOS gives the latch", 0x00004004, false, 4, 0x4000,
                 0xE129F000},
        BiosCase{"byte from region 0 above the BIOS gives the latch", 0x00004004, false, 1, 0x4002, 0x29}),
    NameOfCase());

struct RomCase {
    u32 fileSize;
    u32 address;
    u32 expected; // word; kCounting means "the counting pattern at address & mask"
    u32 mask;
};
constexpr u32 kCounting = 0xC0C0C0C0;

class CartridgeReads : public ::testing::TestWithParam<RomCase> {
protected:
    void TearDown() override { StopMachine(); }
};

TEST_P(CartridgeReads, MaskByCapacityAndReadFFPastTheFile) {
    const RomCase& c = GetParam();
    ASSERT_EQ(StartMachine(CountingImage(c.fileSize)), 0u);
    u32 expected = c.expected;
    if (expected == kCounting) {
        u32 o = c.address & c.mask;
        expected = 0;
        for (int i = 3; i >= 0; --i) {
            u32 b = o + i;
            expected = expected << 8 | ((b ^ (b >> 8) ^ (b >> 16)) & 0xFF);
        }
    }
    EXPECT_EQ(BusRead32(c.address), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Capacities, CartridgeReads,
    ::testing::Values(RomCase{1 << 20, 0x08100000, 0xFFFFFFFF, 0},       // 1 MB: past the file
                      RomCase{1 << 20, 0x08400010, kCounting, 0x3FFFFF}, // repeats every 4 MB
                      RomCase{1 << 20, 0x0A000010, kCounting, 0x3FFFFF}, // regions 10, 12 show it too
                      RomCase{1 << 20, 0x0C000010, kCounting, 0x3FFFFF},
                      RomCase{5 << 20, 0x08500000, 0xFFFFFFFF, 0}, // 5 MB: 8 MB capacity
                      RomCase{5 << 20, 0x08800010, kCounting, 0x7FFFFF},
                      RomCase{9 << 20, 0x08F00000, 0xFFFFFFFF, 0}, // 12 MB rounds to 16 MB
                      RomCase{9 << 20, 0x09000010, kCounting, 0xFFFFFF},
                      RomCase{21 << 20, 0x09FFFFFC, 0xFFFFFFFF, 0}, // 24 MB rounds to 32 MB
                      RomCase{21 << 20, 0x09400010, kCounting, 0x1FFFFFF}));

} // namespace
