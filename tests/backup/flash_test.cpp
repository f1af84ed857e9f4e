// The Flash command sequence as games drive it: programming, sector erase, identification
// and the commands that only swallow the next write.
#include "backup/backup.h"
#include "backup_fixture.h"
#include "bus/bus.h"

#include <algorithm>
#include <initializer_list>

namespace {

class FlashTest : public BackupTest {
protected:
    void SetUp() override {
        BackupTest::SetUp();
        ASSERT_EQ(Start(kSaveFlash), 0u);
    }
    // 0x0E005555 = 0xAA, 0x0E002AAA = 0x55, 0x0E005555 = command.
    static void Command(u8 command) {
        BusWrite8(0x0E005555, 0xAA);
        BusWrite8(0x0E002AAA, 0x55);
        BusWrite8(0x0E005555, command);
    }
    static void Program(u32 offset, u8 value) {
        Command(0xA0);
        BusWrite8(0x0E000000 + offset, value);
    }
    static void Fill(u8 value) { std::fill_n(Backup().BackupBuffer, 65536, value); }
};

TEST_F(FlashTest, ProgramIsAPlainStoreOverAnyContents) {
    Fill(0x00);
    Program(0x1234, 0x12);
    EXPECT_EQ(BusRead8(0x0E001234), 0x12);
    Backup().BackupBuffer[0x2000] = 0x34;
    Program(0x2000, 0xC3); // not 0x34 & 0xC3
    EXPECT_EQ(BusRead8(0x0E002000), 0xC3);
    EXPECT_EQ(Backup().Flash.FlashPendingCommand, 0);
    EXPECT_EQ(Backup().Flash.FlashSequenceStage, 0);
    // The store is one write: the next byte needs its own command.
    BusWrite8(0x0E002001, 0x99);
    EXPECT_EQ(BusRead8(0x0E002001), 0x00);
}

TEST_F(FlashTest, ProgramThroughRegionZero) {
    BusWrite8(0x00005555, 0xAA);
    BusWrite8(0x00002AAA, 0x55);
    BusWrite8(0x00005555, 0xA0);
    BusWrite8(0x00000042, 0x24);
    EXPECT_EQ(Backup().BackupBuffer[0x42], 0x24);
}

TEST_F(FlashTest, SectorEraseOnlyWhenArmed) {
    Fill(0x00);
    Command(0x30); // not armed
    BusWrite8(0x0E003000, 0x30);
    EXPECT_TRUE(
        std::all_of(Backup().BackupBuffer, Backup().BackupBuffer + 65536, [](u8 b) { return b == 0; }));

    Command(0x80);
    EXPECT_EQ(Backup().Flash.FlashEraseArmed, 1u);
    BusWrite8(0x0E005555, 0xAA);
    BusWrite8(0x0E002AAA, 0x55);
    BusWrite8(0x0E003456, 0x30); // the sector of the address that takes the command
    std::vector<u8> bytes = BufferBytes(0, 65536);
    for (u32 i = 0; i < 65536; ++i) {
        ASSERT_EQ(bytes[i], (i >= 0x3000 && i < 0x4000) ? 0xFF : 0x00) << std::hex << i;
    }
    EXPECT_EQ(Backup().Flash.FlashEraseArmed, 0u);
}

// Without a chosen part the chip is one that every common save library accepts.
TEST_F(FlashTest, IdentificationModeUntilExitCommand) {
    Command(0x90);
    for (u32 offset : {0u, 2u, 0x1234u}) {
        EXPECT_EQ(BusRead8(0x0E000000 + offset), 0x32) << "manufacturer at " << offset;
        EXPECT_EQ(BusRead8(0x0E000001 + offset), 0x1B) << "device at " << offset + 1;
    }
    BusWrite8(0x0E005555, 0xF0); // without the unlock sequence: still identifying
    EXPECT_EQ(BusRead8(0x0E000000), 0x32);
    Command(0xF0);
    EXPECT_EQ(BusRead8(0x0E000000), 0xFF);
}

class SwallowingCommandTest : public FlashTest, public ::testing::WithParamInterface<u8> {};

// Bank switching on a 512 Kbit chip, a chip erase that 0x80 did not arm, and unknown commands.
TEST_P(SwallowingCommandTest, ConsumesTheNextWriteWithoutEffect) {
    Fill(0x00);
    if (GetParam() != 0x10) {
        Command(0x80); // an armed erase survives the swallowing command
    }
    Command(GetParam());
    BusWrite8(0x0E005555, 0xAA); // swallowed: does not start a sequence
    EXPECT_EQ(Backup().Flash.FlashSequenceStage, 0);
    EXPECT_EQ(Backup().Flash.FlashPendingCommand, 0);
    EXPECT_TRUE(
        std::all_of(Backup().BackupBuffer, Backup().BackupBuffer + 65536, [](u8 b) { return b == 0; }));
    EXPECT_EQ(Backup().Flash.FlashEraseArmed, GetParam() != 0x10 ? 1u : 0u);
    EXPECT_EQ(Backup().Flash.FlashBankOffset, 0u);
}

INSTANTIATE_TEST_SUITE_P(Commands, SwallowingCommandTest, ::testing::Values(0x10, 0xB0, 0x42));

TEST_F(FlashTest, ArmedChipEraseClearsTheWholeChipAtOnce) {
    Fill(0x00);
    Backup().SaveDirty = false;
    Command(0x80);
    Command(0x10);
    EXPECT_TRUE(
        std::all_of(Backup().BackupBuffer, Backup().BackupBuffer + 65536, [](u8 b) { return b == 0xFF; }));
    EXPECT_EQ(BusRead8(0x0E001234), 0xFF); // the poll ends on its first read
    EXPECT_TRUE(Backup().SaveDirty);
    EXPECT_EQ(Backup().Flash.FlashEraseArmed, 0u);
    EXPECT_EQ(Backup().Flash.FlashPendingCommand, 0);
    Program(0x10, 0x5A); // the next command is not swallowed
    EXPECT_EQ(BusRead8(0x0E000010), 0x5A);
}

TEST_F(FlashTest, SequenceStagesIgnoreStrayBytes) {
    BusWrite8(0x0E000000, 0x12); // no sequence: ignored
    EXPECT_EQ(Backup().BackupBuffer[0], 0xFF);
    BusWrite8(0x0E000000, 0x55); // 0x55 first does nothing
    EXPECT_EQ(Backup().Flash.FlashSequenceStage, 0);
    BusWrite8(0x0E000000, 0xAA);
    BusWrite8(0x0E000000, 0x12); // stage 1 stays on a stray byte
    EXPECT_EQ(Backup().Flash.FlashSequenceStage, 1);
    BusWrite8(0x0E000000, 0x55);
    EXPECT_EQ(Backup().Flash.FlashSequenceStage, 2);
    BusWrite8(0x0E000000, 0xA0); // any address works for the sequence
    EXPECT_EQ(Backup().Flash.FlashPendingCommand, 0xA0);
}

} // namespace
