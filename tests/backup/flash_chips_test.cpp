// The 1 Mbit Flash chip with its two banks, and the parts a game sees when it identifies the
// chip: the launcher's choice, the 1 Mbit parts, and the page programming of page-writing parts.
#include "backup/backup.h"
#include "backup/flash_parts.h"
#include "backup_fixture.h"
#include "bus/bus.h"

#include <algorithm>

namespace {

void Command(u8 command) {
    BusWrite8(0x0E005555, 0xAA);
    BusWrite8(0x0E002AAA, 0x55);
    BusWrite8(0x0E005555, command);
}
void Program(u32 offset, u8 value) {
    Command(0xA0);
    BusWrite8(0x0E000000 + offset, value);
}
void SwitchBank(u8 bank) {
    Command(0xB0);
    BusWrite8(0x0E000000, bank);
}
void EraseSector(u32 offset) {
    Command(0x80);
    BusWrite8(0x0E005555, 0xAA);
    BusWrite8(0x0E002AAA, 0x55);
    BusWrite8(0x0E000000 + offset, 0x30);
}
u16 Identify() {
    Command(0x90);
    u16 id = BusRead16(0x0E000000);
    Command(0xF0);
    return id;
}
bool AllBytes(u32 offset, u32 size, u8 value) {
    const u8* b = Backup().BackupBuffer + offset;
    return std::all_of(b, b + size, [value](u8 x) { return x == value; });
}

class Flash1MTest : public BackupTest {
protected:
    void SetUp() override {
        BackupTest::SetUp();
        ASSERT_EQ(Start(kSaveFlash1M), 0u);
        std::fill_n(Backup().BackupBuffer, 131072, 0x00);
    }
};

TEST_F(Flash1MTest, BanksSelectWhichHalfTheRegionShows) {
    ASSERT_EQ(Backup().BackupBufferSize, 131072u);
    Backup().BackupBuffer[0x10042] = 0x77;
    EXPECT_EQ(BusRead8(0x0E000042), 0x00);
    SwitchBank(1);
    EXPECT_EQ(BusRead8(0x0E000042), 0x77);
    EXPECT_EQ(BusRead8(0x0E010042), 0x77); // the region repeats every 64 KB in either bank
    SwitchBank(0);
    EXPECT_EQ(BusRead8(0x0E000042), 0x00);
}

TEST_F(Flash1MTest, EraseAndProgramActOnTheSelectedBank) {
    SwitchBank(1);
    EraseSector(0x3000);
    Program(0x3010, 0x5A);
    EXPECT_TRUE(AllBytes(0, 0x10000, 0x00)) << "bank 0 untouched";
    EXPECT_TRUE(AllBytes(0x13000, 0x10, 0xFF));
    EXPECT_EQ(Backup().BackupBuffer[0x13010], 0x5A);
    EXPECT_TRUE(AllBytes(0x13011, 0xFEF, 0xFF));
    EXPECT_TRUE(AllBytes(0x14000, 0xC000, 0x00));

    SwitchBank(0);
    EraseSector(0x3000);
    Program(0x3010, 0xA5);
    EXPECT_EQ(BusRead8(0x0E003010), 0xA5);
    EXPECT_EQ(Backup().BackupBuffer[0x13010], 0x5A);
}

TEST_F(Flash1MTest, ChipEraseClearsBothBanks) {
    SwitchBank(1);
    Command(0x80);
    Command(0x10);
    EXPECT_TRUE(AllBytes(0, 131072, 0xFF));
    EXPECT_EQ(Backup().Flash.FlashBankOffset, 0x10000u) << "the bank stays selected";
}

TEST_F(Flash1MTest, SaveFileHoldsBothBanks) {
    SwitchBank(1);
    Program(0xFFFF, 0x11);
    SwitchBank(0);
    Program(0x0000, 0x22);
    StopMachine();
    EXPECT_EQ(ReadFileBytes(InfoPath()), InfoBytes(kSaveFlash1M));
    std::vector<u8> data = ReadFileBytes(DataPath());
    ASSERT_EQ(data.size(), 131072u);
    EXPECT_EQ(data[0], 0x22);
    EXPECT_EQ(data[0x1FFFF], 0x11);

    ASSERT_EQ(Start(kSaveAuto), 0u); // the record brings the method back
    EXPECT_EQ(Backup().SaveMethod, kSaveFlash1M);
    SwitchBank(1);
    EXPECT_EQ(BusRead8(0x0E00FFFF), 0x11);
}

// A 512 Kbit save (or any shorter file) under a 1 Mbit method: it fills bank 0 and bank 1 reads
// erased. The file stays as it is until the game stores; then the larger save keeps the old
// bytes at its start, and the old file is kept beside it.
TEST_F(BackupTest, ShortSaveFileFillsTheFirstBankOfA1MbitChip) {
    std::vector<u8> old = Pattern(65536, 9);
    WriteBytes(DataPath(), old);
    WriteBytes(InfoPath(), InfoBytes(kSaveFlash1M));
    ASSERT_EQ(Start(kSaveAuto), 0u);
    EXPECT_EQ(BufferBytes(0, 65536), old);
    EXPECT_TRUE(AllBytes(0x10000, 0x10000, 0xFF));
    StopMachine();
    EXPECT_EQ(ReadFileBytes(DataPath()), old);

    ASSERT_EQ(Start(kSaveAuto), 0u);
    SwitchBank(1);
    Program(0, 0x42);
    StopMachine();
    std::vector<u8> data = ReadFileBytes(DataPath());
    ASSERT_EQ(data.size(), 131072u);
    EXPECT_EQ(std::vector<u8>(data.begin(), data.begin() + 65536), old);
    EXPECT_EQ(data[0x10000], 0x42);
    EXPECT_EQ(ReadFileBytes(DataPath() + ".bak"), old);
}

struct IdCase {
    const char* name;
    u32 method;
    u16 setting; // FlashIdSetting
    u16 reported;
};

class ChipIdTest : public BackupTest, public ::testing::WithParamInterface<IdCase> {};

TEST_P(ChipIdTest, GameSeesTheChosenPart) {
    const IdCase& c = GetParam();
    ASSERT_EQ(Start(c.method), 0u);
    Machine.FlashIdSetting = c.setting; // as the configuration leaves it before the set-up
    SetupBackupHandlers();
    EXPECT_EQ(Identify(), c.reported);
    EXPECT_EQ(BusRead8(0x0E000000), 0xFF) << "left identification";
}

std::vector<IdCase> IdCases() {
    std::vector<IdCase> cases;
    for (const FlashPart& part : kFlashParts) {
        const u16 id = FlashIdWord(part.maker, part.device);
        cases.push_back({part.caption, kSaveFlash, id, id});
    }
    cases.push_back({"Default", kSaveFlash, 0, 0x1B32});
    cases.push_back({"Unlisted", kSaveFlash, 0x4321, 0x4321});
    cases.push_back({"OneMegabitDefault", kSaveFlash1M, 0, 0x1362});
    cases.push_back({"OneMegabitOfAnotherMaker", kSaveFlash1M, 0xD4BF, 0x1362});
    cases.push_back({"OneMegabitMacronix", kSaveFlash1M, 0x1CC2, 0x09C2});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Parts, ChipIdTest, ::testing::ValuesIn(IdCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// A page-writing part takes the 128 bytes of a page after one program command; the page's
// bytes that are not sent read as erased.
TEST_F(BackupTest, PageWritingPartProgramsWholePages) {
    ASSERT_EQ(Start(kSaveFlash), 0u);
    Machine.FlashIdSetting = FlashIdWord(kMakerAtmel, 0x3D);
    SetupBackupHandlers();
    std::fill_n(Backup().BackupBuffer, 65536, 0x00);
    Command(0xA0);
    for (u32 i = 0; i < 127; ++i) {
        BusWrite8(0x0E000100 + i, static_cast<u8>(i));
    }
    EXPECT_EQ(Backup().Flash.FlashPendingCommand, 0xA0) << "the page is still open";
    EXPECT_EQ(Backup().BackupBuffer[0x17F], 0xFF);
    BusWrite8(0x0E00017F, 0x7F);
    EXPECT_EQ(Backup().Flash.FlashPendingCommand, 0);
    for (u32 i = 0; i < 128; ++i) {
        ASSERT_EQ(Backup().BackupBuffer[0x100 + i], i);
    }
    EXPECT_EQ(Backup().BackupBuffer[0xFF], 0x00);
    EXPECT_EQ(Backup().BackupBuffer[0x180], 0x00);
    Program(0x200, 0x42); // the next command works as usual
    EXPECT_EQ(Backup().BackupBuffer[0x200], 0x42);
    EXPECT_EQ(Backup().BackupBuffer[0x201], 0xFF);
}

} // namespace
