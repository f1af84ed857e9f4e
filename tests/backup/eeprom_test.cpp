// The serial EEPROM driven one halfword per bit, as a game's DMA does it: reads and writes of
// both sizes, aborted requests, the 4-to-64 Kbit switch and the automatic choice.
#include "backup/backup.h"
#include "backup_fixture.h"
#include "bus/bus.h"
#include "core/host.h"

#include <algorithm>

namespace {

constexpr u32 kEepromAddress = 0x0DFFFF00;

void SendBits(const std::vector<u8>& bits, u32 address = kEepromAddress) {
    for (u8 bit : bits) {
        BusWrite16(address, bit);
    }
}

// Command bits (1 1 read, 1 0 write), the block number with the given width, MSB first.
std::vector<u8> Request(bool read, u32 block, u32 blockBits) {
    std::vector<u8> bits = {1, static_cast<u8>(read ? 1 : 0)};
    for (u32 i = blockBits; i-- > 0;) {
        bits.push_back(static_cast<u8>((block >> i) & 1));
    }
    return bits;
}

std::vector<u8> DataBits(const std::vector<u8>& bytes) {
    std::vector<u8> bits;
    for (u8 byte : bytes) {
        for (int i = 7; i >= 0; --i) {
            bits.push_back(static_cast<u8>((byte >> i) & 1));
        }
    }
    return bits;
}

std::vector<u8> ReadBits(u32 count, u32 address = kEepromAddress) {
    std::vector<u8> bits;
    for (u32 i = 0; i < count; ++i) {
        bits.push_back(static_cast<u8>(BusRead16(address)));
    }
    return bits;
}

void WriteBlock(u32 block, u32 blockBits, const std::vector<u8>& bytes) {
    SendBits(Request(false, block, blockBits));
    SendBits(DataBits(bytes));
    SendBits({0}); // stop bit
}

// 4 dummy zeros, then the block's 64 bits.
std::vector<u8> ReadBlock(u32 block, u32 blockBits) {
    SendBits(Request(true, block, blockBits));
    SendBits({0});
    std::vector<u8> bits = ReadBits(68);
    EXPECT_EQ(std::vector<u8>(bits.begin(), bits.begin() + 4), std::vector<u8>(4, 0));
    return std::vector<u8>(bits.begin() + 4, bits.end());
}

std::vector<u8> Bytes(u8 a, u8 b, u8 c, u8 d, u8 e, u8 f, u8 g, u8 h) {
    return {a, b, c, d, e, f, g, h};
}

using EepromTest = BackupTest;

TEST_F(EepromTest, ReadsBlockFiveMostSignificantBitFirst) {
    ASSERT_EQ(Start(kSaveEeprom4K), 0u);
    std::vector<u8> block = Bytes(0x81, 0x42, 0x24, 0x18, 0xF0, 0x0F, 0xAA, 0x55);
    std::copy(block.begin(), block.end(), Backup().BackupBuffer + 40);
    SendBits({1, 1, 0, 0, 0, 1, 0, 1, 1}); // read, block 5, stop bit (any value)
    std::vector<u8> bits = ReadBits(68);
    EXPECT_EQ(std::vector<u8>(bits.begin(), bits.begin() + 4), std::vector<u8>(4, 0));
    EXPECT_EQ(std::vector<u8>(bits.begin() + 4, bits.end()), DataBits(block));
    EXPECT_EQ(BusRead16(kEepromAddress), 1); // the 69th read: idle again
    EXPECT_EQ(Backup().Eeprom.EepromPhase, 1u);
}

TEST_F(EepromTest, WritesBlock63AndReportsReady) {
    ASSERT_EQ(Start(kSaveEeprom4K), 0u);
    std::vector<u8> data = Pattern(8, 3);
    WriteBlock(63, 6, data);
    EXPECT_EQ(BufferBytes(504, 8), data);
    EXPECT_EQ(BusRead16(kEepromAddress), 1);
    EXPECT_EQ(Backup().Eeprom.EepromPhase, 1u);
    EXPECT_EQ(ReadBlock(63, 6), DataBits(data));
}

TEST_F(EepromTest, ReadBeforeTheStopBitCancelsTheRequest) {
    ASSERT_EQ(Start(kSaveEeprom4K), 0u);
    std::fill_n(Backup().BackupBuffer, 512, 0x00);
    SendBits(Request(true, 5, 6));
    EXPECT_EQ(BusRead16(kEepromAddress), 1);
    EXPECT_EQ(Backup().Eeprom.EepromPhase, 1u);
    EXPECT_EQ(ReadBits(4), std::vector<u8>(4, 1)); // no dummy zeros follow
}

TEST_F(EepromTest, ReadAbortsAWriteStillBeingReceived) {
    ASSERT_EQ(Start(kSaveEeprom4K), 0u);
    SendBits(Request(false, 2, 6));
    SendBits(DataBits({0x00, 0x00})); // 16 of 64 data bits
    EXPECT_EQ(BusRead16(kEepromAddress), 1);
    EXPECT_EQ(Backup().Eeprom.EepromPhase, 1u);
    EXPECT_EQ(BufferBytes(16, 2), std::vector<u8>({0x00, 0x00})); // full bytes are stored as they come
    EXPECT_EQ(BufferBytes(18, 6), std::vector<u8>(6, 0xFF));
}

TEST_F(EepromTest, AReadStoppedEarlyGoesOnWhereItStopped) {
    ASSERT_EQ(Start(kSaveEeprom4K), 0u);
    std::vector<u8> first = Pattern(8, 8);
    std::vector<u8> second = Pattern(8, 9);
    std::copy(first.begin(), first.end(), Backup().BackupBuffer + 8);
    std::copy(second.begin(), second.end(), Backup().BackupBuffer + 16);
    SendBits(Request(true, 1, 6));
    SendBits({0});
    ReadBits(4 + 10); // the dummies and 10 data bits of block 1
    // While the chip is sending, request bits are ignored: the next reads go on with
    // block 1 at bit 10, and only after its 64th bit is the chip idle again.
    SendBits(Request(true, 2, 6));
    SendBits({0});
    std::vector<u8> expected = DataBits(first);
    EXPECT_EQ(ReadBits(54), std::vector<u8>(expected.begin() + 10, expected.end()));
    EXPECT_EQ(Backup().Eeprom.EepromPhase, 1u);
    EXPECT_EQ(Backup().Eeprom.EepromReadIndex, 0u);
    EXPECT_EQ(ReadBlock(2, 6), DataBits(second));
}

TEST_F(EepromTest, LongRequestSwitchesTo64KbitWithAFreshBuffer) {
    ASSERT_EQ(Start(kSaveEeprom4K), 0u);
    std::fill_n(Backup().BackupBuffer, 512, 0x00);
    SendBits(Request(true, 300, 14));
    SendBits({0});
    EXPECT_EQ(BusRead16(kEepromAddress), 1);
    EXPECT_EQ(Backup().SaveMethod, kSaveEeprom64K);
    ASSERT_EQ(Backup().BackupBufferSize, 8192u);
    std::vector<u8> fresh = BufferBytes(0, 8192);
    EXPECT_TRUE(std::all_of(fresh.begin(), fresh.end(), [](u8 b) { return b == 0xFF; }));

    std::vector<u8> data = Pattern(8, 1);
    WriteBlock(300, 14, data);
    EXPECT_EQ(BusRead16(kEepromAddress), 1);
    EXPECT_EQ(BufferBytes(2400, 8), data);
    EXPECT_EQ(ReadBlock(300, 14), DataBits(data));
    EXPECT_EQ(Backup().SaveMethod, kSaveEeprom64K);
}

TEST_F(EepromTest, LongWriteRequestAlsoSwitches) {
    ASSERT_EQ(Start(kSaveEeprom4K), 0u);
    // A 64 Kbit write of block 0 seen as 4 Kbit: 1 0 + 6 zero bits, then 64 data bits
    // that end the write, then 8 block bits and the stop bit: 9 extra bits.
    WriteBlock(0, 14, Pattern(8, 2));
    EXPECT_EQ(BusRead16(kEepromAddress), 1);
    EXPECT_EQ(Backup().SaveMethod, kSaveEeprom64K);
}

TEST_F(EepromTest, BlockNumbersAbove1023WrapInsideTheBuffer) {
    ASSERT_EQ(Start(kSaveEeprom64K), 0u);
    std::vector<u8> data = Pattern(8, 5);
    WriteBlock(1024 + 5, 14, data);
    EXPECT_EQ(BusRead16(kEepromAddress), 1);
    EXPECT_EQ(BufferBytes(40, 8), data);
    EXPECT_EQ(ReadBlock(5, 14), DataBits(data));

    std::vector<u8> last = Pattern(8, 7);
    WriteBlock(1023, 14, last);
    EXPECT_EQ(BusRead16(kEepromAddress), 1);
    EXPECT_EQ(BufferBytes(8184, 8), last);
    EXPECT_EQ(ReadBlock(16383, 14), DataBits(last));
}

TEST_F(EepromTest, AutomaticModeChoosesEepromOnLowCartridgeWrites) {
    ASSERT_EQ(Start(kSaveAuto), 0u);
    BusWrite16(0x0DFFFF00, 1); // not in the first 512 bytes of a region
    EXPECT_EQ(Backup().SaveMethod, kSaveAuto);
    BusWrite8(0x08000000, 1); // byte and word writes never reach the EEPROM
    BusWrite32(0x08000000, 1);
    EXPECT_EQ(Backup().SaveMethod, kSaveAuto);
    BusWrite16(0x0D000000, 1);
    EXPECT_EQ(Backup().SaveMethod, kSaveEeprom4K);
    EXPECT_EQ(Backup().Eeprom.EepromPhase, 2u); // the write was the first request bit
    EXPECT_EQ(Backup().Eeprom.EepromBitCount, 1u);
}

TEST_F(EepromTest, AnyRegionsFirst512BytesSelectEeprom) {
    ASSERT_EQ(Start(kSaveAuto), 0u);
    BusWrite16(0x080001FE, 1);
    EXPECT_EQ(Backup().SaveMethod, kSaveEeprom4K);
    // After the choice every cartridge halfword write is a bit.
    SendBits({0, 0, 0, 0, 0, 0, 1}, 0x09123456); // completes "write block 1"
    SendBits(DataBits(Pattern(8, 4)), 0x0C000000);
    EXPECT_EQ(BufferBytes(8, 8), Pattern(8, 4));
}

TEST_F(EepromTest, RegionFourteenBytesCarryBitsToo) {
    ASSERT_EQ(Start(kSaveEeprom4K), 0u);
    std::vector<u8> data = Pattern(8, 6);
    for (u8 bit : Request(false, 7, 6)) {
        BusWrite8(0x0E000000, bit);
    }
    for (u8 bit : DataBits(data)) {
        BusWrite8(0x0E000000, bit);
    }
    BusWrite8(0x0E000000, 0);
    EXPECT_EQ(BufferBytes(56, 8), data);
    EXPECT_EQ(BusRead8(0x0E000000), 1);
}

TEST_F(EepromTest, RegionThirteenKeepsOtherWidthsAndLowerRegionsOnTheImage) {
    std::vector<u8> bytes(256, 0);
    bytes[0] = 0x34;
    bytes[1] = 0x12;
    MakeImage(bytes);
    ASSERT_EQ(Start(kSaveEeprom4K), 0u);
    EXPECT_EQ(BusRead16(0x0C000000), 0x1234);
    EXPECT_EQ(BusRead8(0x0D000000), 0x34);
    EXPECT_EQ(BusRead16(0x0D000000), 1); // idle EEPROM
}

TEST_F(EepromTest, ImageSizesWithoutHandlersKeepCartridgeReads) {
    std::vector<u8> bytes(256, 0);
    bytes[0] = 0x34;
    bytes[1] = 0x12;
    MakeImage(bytes);
    ASSERT_EQ(Start(kSaveAuto), 0u);
    Machine.RomUnits = 3;
    BusWrite16(0x08000000, 1); // chooses 48 with no region-13 handler for this size
    EXPECT_EQ(Backup().SaveMethod, kSaveEeprom4K);
    EXPECT_EQ(BusRead16(0x0D000000), 0x1234);
}

// Forced 4 Kbit over a recorded save, the question answered No, then the game's 64 Kbit
// request: the switch must not let a blank buffer replace the save on disk.
struct SwitchOverSave {
    const char* name;
    u32 recorded;    // method in the info file
    u32 diskBytes;   // size of the data file
    bool gameWrites; // the game stores a block after the switch
    bool loaded;     // the buffer takes the disk data
    bool diskKept;   // data and info files unchanged at shutdown
};

class EepromSwitchTest : public BackupTest, public ::testing::WithParamInterface<SwitchOverSave> {};

TEST_P(EepromSwitchTest, GoodSaveOnDiskSurvivesTheSwitch) {
    const SwitchOverSave& c = GetParam();
    std::vector<u8> disk = Pattern(c.diskBytes, 7);
    WriteBytes(DataPath(), disk);
    WriteBytes(InfoPath(), InfoBytes(c.recorded));
    ASSERT_EQ(Start(kSaveEeprom4K, false, {Host::kIdNo}), 0u);
    ASSERT_EQ(Backup().SaveMethod, kSaveEeprom4K);

    SendBits(Request(true, 3, 14));
    SendBits({0});
    EXPECT_EQ(BusRead16(kEepromAddress), 1);
    ASSERT_EQ(Backup().SaveMethod, kSaveEeprom64K);
    std::vector<u8> expected = c.loaded ? disk : std::vector<u8>(8192, 0xFF);
    EXPECT_EQ(BufferBytes(0, 8192), expected);
    if (c.loaded) {
        EXPECT_EQ(ReadBlock(1000, 14), DataBits(std::vector<u8>(disk.begin() + 8000, disk.begin() + 8008)));
    }
    std::vector<u8> data = Pattern(8, 3);
    if (c.gameWrites) {
        WriteBlock(5, 14, data);
        std::copy(data.begin(), data.end(), expected.begin() + 40);
    }
    StopMachine();
    // A 4 Kbit save that a 64 Kbit one replaced is kept beside it.
    bool replacedOtherSize = !c.diskKept && c.diskBytes != 8192;
    EXPECT_EQ(ReadFileBytes(DataPath() + ".bak"), replacedOtherSize ? disk : std::vector<u8>{});
    if (c.diskKept) {
        EXPECT_EQ(ReadFileBytes(DataPath()), disk);
        EXPECT_EQ(ReadFileBytes(InfoPath()), InfoBytes(c.recorded));
    } else {
        EXPECT_EQ(ReadFileBytes(DataPath()), expected);
        EXPECT_EQ(ReadFileBytes(InfoPath()), InfoBytes(kSaveEeprom64K));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Saves, EepromSwitchTest,
    ::testing::Values(SwitchOverSave{"Recorded64kbit", kSaveEeprom64K, 8192, false, true, false},
                      SwitchOverSave{"Recorded64kbitThenWritten", kSaveEeprom64K, 8192, true, true, false},
                      // A 4 Kbit save is no 64 Kbit contents: blank, and kept until the game stores.
                      SwitchOverSave{"Recorded4kbit", kSaveEeprom4K, 512, false, false, true},
                      SwitchOverSave{"Recorded4kbitThenWritten", kSaveEeprom4K, 512, true, false, false},
                      SwitchOverSave{"DamagedShortFile", kSaveEeprom64K, 3000, false, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
