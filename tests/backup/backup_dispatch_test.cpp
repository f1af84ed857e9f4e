// The backup region by save method: the automatic choice on the first write, SRAM, no
// backup, and the blank state of every new buffer.
#include "backup/backup.h"
#include "backup_fixture.h"
#include "bus/bus.h"

#include <algorithm>

namespace {

using BackupDispatchTest = BackupTest;

// In automatic mode, reads return 0 across the region, including its last address, and never
// settle the method; only a write does.
TEST_F(BackupDispatchTest, AutomaticModeReadsZeroBeforeAnyWrite) {
    ASSERT_EQ(Start(kSaveAuto), 0u);
    for (u32 address : {0x0E000000u, 0x0E005555u, 0x0E00FFFFu, 0x0EFFFFFFu}) {
        EXPECT_EQ(BusRead8(address), 0) << std::hex << address;
    }
    EXPECT_EQ(BusRead32(0x0E000000), 0u);
    EXPECT_EQ(Backup().SaveMethod, kSaveAuto);
}

struct FirstWrite {
    u32 address;
    u8 value;
    u32 method;
};

class AutomaticChoiceTest : public BackupTest, public ::testing::WithParamInterface<FirstWrite> {};

// Flash is chosen only for 0xAA at offset 0x5555 of region 14. 0x0E015555 masks to 0x5555 yet
// stays SRAM, as do region 0 writes. A write that picks SRAM is stored at its low 16 bits, even
// from region 0, and reads back through region 14.
TEST_P(AutomaticChoiceTest, FirstWriteDecidesBetweenSramAndFlash) {
    const FirstWrite& w = GetParam();
    ASSERT_EQ(Start(kSaveAuto), 0u);
    BusWrite8(w.address, w.value);
    EXPECT_EQ(Backup().SaveMethod, w.method);
    if (w.method == kSaveFlash) {
        // The unlock byte was not lost: the sequence has started and nothing is stored.
        EXPECT_EQ(Backup().Flash.FlashSequenceStage, 1);
        EXPECT_EQ(Backup().BackupBuffer[0x5555], 0xFF);
    } else {
        EXPECT_EQ(Backup().BackupBuffer[w.address & 0xFFFF], w.value);
        EXPECT_EQ(BusRead8(0x0E000000 | (w.address & 0xFFFF)), w.value);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Writes, AutomaticChoiceTest,
    ::testing::Values(FirstWrite{0x0E005555, 0xAA, kSaveFlash},  // the Flash unlock byte
                      FirstWrite{0x1E005555, 0xAA, kSaveFlash},  // bits 28-31 are ignored
                      FirstWrite{0x0E005554, 0xAA, kSaveSram},   // 0xAA elsewhere
                      FirstWrite{0x0E015555, 0xAA, kSaveSram},   // a mirror is not the command address
                      FirstWrite{0x0E005555, 0x55, kSaveSram},   // another value there
                      FirstWrite{0x00001234, 0x77, kSaveSram},   // a stray write into region 0
                      FirstWrite{0x00005555, 0xAA, kSaveSram})); // region 0 is never the Flash address

// 0x0E012345 and 0x0EFF2345 both land on buffer offset 0x2345. Wide reads align down and assemble
// little-endian: with 0x11 to 0x44 at 0x100 to 0x103, the halfword at 0x101 is 0x2211 and the word
// at 0x103 is 0x44332211.
TEST_F(BackupDispatchTest, SramRepeatsEvery64KAndComposesWideReads) {
    ASSERT_EQ(Start(kSaveSram), 0u);
    BusWrite8(0x0E012345, 0x5A);
    EXPECT_EQ(BusRead8(0x0E002345), 0x5A);
    EXPECT_EQ(BusRead8(0x0EFF2345), 0x5A);
    EXPECT_EQ(Backup().BackupBuffer[0x2345], 0x5A);

    for (u32 i = 0; i < 4; ++i) {
        BusWrite8(0x0E000100 + i, static_cast<u8>(0x11 * (i + 1)));
    }
    EXPECT_EQ(BusRead16(0x0E000101), 0x2211);
    EXPECT_EQ(BusRead32(0x0E000103), 0x44332211u);
    // Only byte writes reach the chip.
    BusWrite16(0x0E000200, 0x1234);
    BusWrite32(0x0E000200, 0x12345678);
    // Both wide writes were dropped, so the four bytes are still erased.
    EXPECT_EQ(BusRead32(0x0E000200), 0xFFFFFFFFu);
}

// Once SRAM is configured, a region 0 write leaves the buffer erased, unlike a region 0 first
// write in automatic mode.
TEST_F(BackupDispatchTest, SramIgnoresRegionZeroWrites) {
    ASSERT_EQ(Start(kSaveSram), 0u);
    BusWrite8(0x00001234, 0x77);
    EXPECT_EQ(Backup().BackupBuffer[0x1234], 0xFF);
}

// Without backup there is no buffer. Writes that would select Flash, SRAM or EEPROM in automatic
// mode change nothing, and reads give 0.
TEST_F(BackupDispatchTest, NoBackupReadsZeroAndIgnoresWrites) {
    ASSERT_EQ(Start(kSaveNone), 0u);
    EXPECT_EQ(Backup().BackupBuffer, nullptr);
    BusWrite8(0x0E000000, 0x12);
    BusWrite8(0x0E005555, 0xAA);
    BusWrite8(0x00000010, 0x12);
    BusWrite16(0x08000000, 1);
    EXPECT_EQ(BusRead8(0x0E000000), 0);
    EXPECT_EQ(BusRead32(0x0E000000), 0u);
    EXPECT_EQ(Backup().SaveMethod, kSaveNone);
    EXPECT_EQ(Backup().BackupBuffer, nullptr);
}

// Method 7 is not rejected: start-up succeeds, the value is kept and no memory is allocated.
TEST_F(BackupDispatchTest, UnknownMethodIsCarriedThroughWithoutMemory) {
    ASSERT_EQ(Start(7), 0u);
    EXPECT_EQ(Backup().BackupBuffer, nullptr);
    BusWrite8(0x0E000000, 0x12);
    BusWrite16(0x08000000, 1);
    EXPECT_EQ(BusRead8(0x0E000000), 0);
    EXPECT_EQ(Backup().SaveMethod, 7u);
}

class NewBufferTest : public BackupTest, public ::testing::WithParamInterface<std::pair<u32, u32>> {};

// The buffer may be larger than the size checked, but its first size bytes must all be 0xFF.
TEST_P(NewBufferTest, StartsErasedLikeABlankChip) {
    auto [method, size] = GetParam();
    ASSERT_EQ(Start(method), 0u);
    ASSERT_NE(Backup().BackupBuffer, nullptr);
    ASSERT_GE(Backup().BackupBufferSize, size);
    std::vector<u8> bytes = BufferBytes(0, size);
    EXPECT_TRUE(std::all_of(bytes.begin(), bytes.end(), [](u8 b) { return b == 0xFF; }));
}

INSTANTIATE_TEST_SUITE_P(Methods, NewBufferTest,
                         ::testing::Values(std::pair{kSaveAuto, 65536u}, std::pair{kSaveSram, 65536u},
                                           std::pair{kSaveFlash, 65536u}, std::pair{kSaveEeprom4K, 512u},
                                           std::pair{kSaveEeprom64K, 8192u}));

} // namespace
