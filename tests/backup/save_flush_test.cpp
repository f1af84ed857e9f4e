// Saves that survive a crash: a second of frames without backup writes after a change writes the
// save files; a burst still going on, or a run without changes, writes nothing.
#include "backup/backup.h"
#include "backup/save_flush.h"
#include "backup_fixture.h"
#include "bus/bus.h"

#include <filesystem>
#include <functional>

namespace fs = std::filesystem;

namespace {

struct StoreCase {
    const char* name;
    u32 method;
    std::function<void(u8)> store; // stores one byte value at offset 0x123
    u32 offset;
};

void FlashProgram(u8 value) {
    GameFlashProgram(0x123, value);
}

// A 64 Kbit write of block 0x24 (bytes 0x120-0x127) whose fourth byte is `value`.
void EepromWrite(u8 value) {
    GameEepromWrite(0x24, 14, {0, 0, 0, value, 0, 0, 0, 0});
}

// A cartridge that idles (b .), so that frames pass quickly.
const std::vector<u8> kIdleImage = {0xFE, 0xFF, 0xFF, 0xEA};

class SaveFlushTest : public BackupTest, public ::testing::WithParamInterface<StoreCase> {
protected:
    void SetUp() override {
        BackupTest::SetUp();
        MakeImage(kIdleImage);
    }
    std::vector<u8> SavedByte() {
        std::vector<u8> data = ReadFileBytes(DataPath());
        return data.size() > GetParam().offset ? std::vector<u8>{data[GetParam().offset]} : std::vector<u8>{};
    }
};

TEST_P(SaveFlushTest, QuietSecondAfterAStoreWritesTheSave) {
    const StoreCase& c = GetParam();
    ASSERT_EQ(Start(c.method), 0u);
    RunFrames(3);
    c.store(0x5A);
    RunFrames(kQuietFrames - 1);
    EXPECT_FALSE(fs::exists(DataPath())) << "written before a quiet second";
    RunFrames(1);
    EXPECT_EQ(SavedByte(), std::vector<u8>{0x5A});
    EXPECT_EQ(ReadFileBytes(InfoPath()), InfoBytes(Backup().SaveMethod));

    // The next change is written a quiet second later too; nothing changed, nothing written.
    c.store(0x6B);
    RunFrames(kQuietFrames);
    EXPECT_EQ(SavedByte(), std::vector<u8>{0x6B});
    fs::remove(DataPath());
    RunFrames(2 * kQuietFrames);
    EXPECT_FALSE(fs::exists(DataPath()));
}

TEST_P(SaveFlushTest, BurstIsNeverWrittenHalfway) {
    const StoreCase& c = GetParam();
    ASSERT_EQ(Start(c.method), 0u);
    // A store every half second for three seconds.
    for (u8 store = 1; store <= 6; ++store) {
        c.store(store);
        RunFrames(kQuietFrames / 2);
        ASSERT_FALSE(fs::exists(DataPath())) << "flushed during the burst, store " << int(store);
    }
    RunFrames(kQuietFrames / 2);
    EXPECT_EQ(SavedByte(), std::vector<u8>{6});
}

INSTANTIATE_TEST_SUITE_P(
    Methods, SaveFlushTest,
    ::testing::Values(StoreCase{"Sram", kSaveSram, [](u8 v) { BusWrite8(0x0E000123, v); }, 0x123},
                      StoreCase{"AutomaticSram", kSaveAuto, [](u8 v) { BusWrite8(0x0E000123, v); }, 0x123},
                      StoreCase{"Flash", kSaveFlash, FlashProgram, 0x123},
                      StoreCase{"Eeprom64k", kSaveEeprom64K, EepromWrite, 0x123}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BackupTest, RunWithoutBackupWritesWritesNoSaveFiles) {
    MakeImage(kIdleImage);
    ASSERT_EQ(Start(kSaveSram), 0u);
    BusRead8(0x0E000000);
    RunFrames(3 * kQuietFrames);
    EXPECT_FALSE(fs::exists(DataPath()));
    EXPECT_FALSE(fs::exists(InfoPath()));
}

} // namespace
