// The GPIO port and the real-time clock on it, driven through the bus as games drive them, the
// clock file that keeps a game's clock setting, and a test program end to end.
#include "backup/backup.h"
#include "backup/clock_file.h"
#include "backup/rtc_clock.h"
#include "backup_fixture.h"
#include "bus/bus.h"
#include "bus/memory_regions.h"
#include "core/log.h"

#include <filesystem>

namespace fs = std::filesystem;

namespace {

// Drives the cartridge GPIO port at 0x080000C4, C6 and C8 bit by bit through the bus, as a game
// talks to a serial clock chip. Begin enables the port, raises CS and clocks out a command;
// ReadBytes and SendBytes move bytes lowest bit first; End drops CS. Time comes from TestClock
// through SetLocalClock, so tests set clockNow, and RtcTest restores the host clock in TearDown.
// The tests cover register read-back, BCD time, hour modes, accepted and rejected clock writes,
// the 12-byte clock file across restarts, and a test program run twice.
constexpr u32 kData = 0x080000C4;
constexpr u32 kDirection = 0x080000C6;
constexpr u32 kControl = 0x080000C8;
// 2024-02-29 (a Thursday) 23:59:58.
constexpr i64 kThursdayNight = 1709251198;

i64 clockNow = kThursdayNight;
i64 TestClock() {
    return clockNow;
}

// Each data write sets all three pins at once: bit 0 is SCK, bit 1 the serial data, bit 2 CS.
void Pins(u8 levels) {
    BusWrite16(kData, levels);
}

// CS rises (with SCK high unless asked otherwise), then the command byte goes out.
void Begin(u8 command, bool sckHighAsCsRises = true, bool leastSignificantFirst = false) {
    // Control 1 makes the port registers readable; the first data write comes before direction 7
    // makes all pins outputs, so CS rises with SCK already at the chosen level.
    BusWrite16(kControl, 1);
    const u8 sck = sckHighAsCsRises ? 1 : 0;
    Pins(sck);
    BusWrite16(kDirection, 7);
    Pins(sck | 4);
    for (int i = 0; i < 8; ++i) {
        // Most significant bit first unless asked otherwise; each bit is put out with SCK low and
        // taken as SCK rises.
        const u8 bit = (command >> (leastSignificantFirst ? i : 7 - i)) & 1;
        Pins(static_cast<u8>(bit << 1 | 4));
        Pins(static_cast<u8>(bit << 1 | 5));
    }
}

std::vector<u8> ReadBytes(size_t count) {
    // Direction 5 turns the data pin into an input while SCK and CS stay outputs; each bit is read
    // after SCK rises and stored from bit 0 up.
    BusWrite16(kDirection, 5);
    std::vector<u8> bytes(count, 0);
    for (u8& byte : bytes) {
        for (int bit = 0; bit < 8; ++bit) {
            Pins(4);
            Pins(5);
            byte = static_cast<u8>(byte | ((BusRead16(kData) >> 1) & 1) << bit);
        }
    }
    return bytes;
}

void SendBytes(const std::vector<u8>& bytes) {
    for (u8 byte : bytes) {
        for (int i = 0; i < 8; ++i) {
            // Data bytes go lowest bit first, unlike the command in Begin's default.
            const u8 bit = (byte >> i) & 1;
            Pins(static_cast<u8>(bit << 1 | 4));
            Pins(static_cast<u8>(bit << 1 | 5));
        }
    }
}

void End() {
    // SCK high, CS low: the transfer ends.
    Pins(1);
}

std::vector<u8> Transfer(u8 command, size_t count) {
    Begin(command);
    std::vector<u8> bytes = ReadBytes(count);
    End();
    return bytes;
}

void WriteCommand(u8 command, const std::vector<u8>& bytes) {
    Begin(command);
    SendBytes(bytes);
    End();
}

std::vector<u8> DateTime() {
    // Seven BCD bytes: year, month, day, weekday, hour, minute, second.
    return Transfer(0x65, 7);
}

class RtcTest : public BackupTest {
protected:
    void SetUp() override {
        BackupTest::SetUp();
        clockNow = kThursdayNight;
        SetLocalClock(TestClock);
        std::vector<u8> image(256, 0);
        // ROM bytes 0xC0 to 0xCF hold their own offsets, so a 16-bit read that reaches ROM at 0xC4
        // shows 0xC5C4.
        for (u32 i = 0xC0; i < 0xD0; ++i) {
            image[i] = static_cast<u8>(i);
        }
        MakeImage(image);
        ASSERT_EQ(Start(kSaveAuto), 0u);
    }
    void TearDown() override {
        BackupTest::TearDown();
        SetLocalClock(nullptr);
    }
    std::string ClockPath() const { return dir + "/game.rtc"; }
};

TEST_F(RtcTest, PortRegistersReadBackOnlyWhileEnabled) {
    // Kept to check that disabling the port restores the first ROM region's plain handler.
    const Read16Handler plain = Machine.Read16Table[8];
    BusWrite16(kDirection, 0x7);
    BusWrite16(kData, 0x5);
    EXPECT_EQ(BusRead16(kData), 0xC5C4) << "write-only: the ROM shows";
    BusWrite16(kControl, 1);
    EXPECT_EQ(BusRead16(kData), 0x0005);
    EXPECT_EQ(BusRead16(kDirection), 0x0007);
    EXPECT_EQ(BusRead16(kControl), 0x0001);
    // A word read at 0xC4 spans data and direction: 0x0007 high, 0x0005 low.
    EXPECT_EQ(BusRead32(kData), 0x00070005u);
    EXPECT_EQ(BusRead32(kControl), 0xCBCA0001u) << "the upper half is ROM again";
    // 0xC7 is the direction register's high byte and reads 0; 0xCA lies past the port and shows
    // ROM.
    EXPECT_EQ(BusRead8(0x080000C7), 0x00);
    EXPECT_EQ(BusRead8(0x080000CA), 0xCA);
    EXPECT_EQ(BusRead32(0x080000C0), 0xC3C2C1C0u);
    EXPECT_EQ(BusRead16(0x090000C4), 0xC5C4) << "only the first region has the port";
    BusWrite16(kControl, 0);
    EXPECT_EQ(BusRead16(kData), 0xC5C4);
    EXPECT_EQ(Machine.Read16Table[8], plain) << "the plain handler is back";
}

TEST_F(RtcTest, PortWritesDoNotChooseEeprom) {
    BusWrite16(kData, 1);
    BusWrite16(kDirection, 7);
    BusWrite16(kControl, 1);
    EXPECT_EQ(Backup().SaveMethod, kSaveAuto);
    BusWrite32(kData, 0x00050007); // a word write sets data and direction
    EXPECT_EQ(BusRead16(kDirection), 5);
    EXPECT_EQ(BusRead16(kData), 5);
    // 0xC0 is no port register, so the write still counts as EEPROM and picks 4 Kbit.
    BusWrite16(0x080000C0, 1); // the rest of the header area still reaches the EEPROM
    EXPECT_EQ(Backup().SaveMethod, kSaveEeprom4K);
}

TEST_F(RtcTest, ReadsTheHostTimeInBcd) {
    EXPECT_EQ(Transfer(0x63, 1), std::vector<u8>{0x40}) << "24-hour mode, power never failed";
    EXPECT_EQ(DateTime(), (std::vector<u8>{0x24, 0x02, 0x29, 0x04, 0xA3, 0x59, 0x58}));
    EXPECT_EQ(Transfer(0x67, 3), (std::vector<u8>{0xA3, 0x59, 0x58}));
    clockNow += 2; // midnight: a new day, a Friday, in March
    EXPECT_EQ(DateTime(), (std::vector<u8>{0x24, 0x03, 0x01, 0x05, 0x00, 0x00, 0x00}));
}

struct HourCase {
    int hour;
    u8 control;
    u8 byte;
};

class HourTest : public RtcTest, public ::testing::WithParamInterface<HourCase> {};

TEST_P(HourTest, HourByteFollowsTheMode) {
    const HourCase& c = GetParam();
    WriteCommand(0x62, {c.control});
    // 1709164800 is midnight at the start of kThursdayNight's day, 86398 seconds earlier.
    clockNow = 1709164800 + c.hour * 3600; // 2024-02-29 at the hour
    EXPECT_EQ(Transfer(0x67, 3)[0], c.byte);
    // The written-back byte, flag included, must decode to the same time, so no offset is kept.
    WriteCommand(0x66, {c.byte, 0x00, 0x00}); // written back, the hour stays
    EXPECT_EQ(Backup().Port.Rtc.ClockOffset, 0);
}

// In 24-hour mode (0x40) the hour stays 0 to 23 in BCD with bit 7 set from noon: 23 gives 0x80 |
// 0x23 = 0xA3. In 12-hour mode the count restarts at noon: 12 gives 0x80 and 23 gives 0x80 | 0x11
// = 0x91.
INSTANTIATE_TEST_SUITE_P(Hours, HourTest,
                         ::testing::Values(HourCase{0, 0x40, 0x00}, HourCase{11, 0x40, 0x11},
                                           HourCase{12, 0x40, 0x92}, HourCase{23, 0x40, 0xA3},
                                           HourCase{0, 0x00, 0x00}, HourCase{11, 0x00, 0x11},
                                           HourCase{12, 0x00, 0x80}, HourCase{23, 0x00, 0x91}));

TEST_F(RtcTest, ClockWriteKeepsRunningFromTheNewTime) {
    // Weekday 3 is written; 100 seconds later 12:34:56 reads as 12:36:36 with bit 7 set on the
    // hour.
    WriteCommand(0x64, {0x31, 0x07, 0x04, 0x03, 0x12, 0x34, 0x56});
    EXPECT_TRUE(Backup().Port.Rtc.ClockChanged);
    clockNow += 100;
    // The day of the week follows from the date, whatever was written.
    EXPECT_EQ(DateTime(), (std::vector<u8>{0x31, 0x07, 0x04, 0x05, 0x92, 0x36, 0x36}));
    WriteCommand(0x66, {0x01, 0x02, 0x03}); // the time alone keeps the date
    EXPECT_EQ(DateTime(), (std::vector<u8>{0x31, 0x07, 0x04, 0x05, 0x01, 0x02, 0x03}));
}

struct BadWrite {
    const char* name;
    u8 command;
    std::vector<u8> bytes;
};

class BadClockWriteTest : public RtcTest, public ::testing::WithParamInterface<BadWrite> {};

TEST_P(BadClockWriteTest, LeavesTheClockAlone) {
    const BadWrite& c = GetParam();
    // Each case is a write the clock must reject: non-BCD digits, out-of-range fields, too few
    // bytes or an unknown command.
    const std::vector<u8> before = DateTime();
    Begin(c.command);
    SendBytes(c.bytes);
    End();
    EXPECT_EQ(DateTime(), before);
    EXPECT_EQ(Backup().Port.Rtc.ClockOffset, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Writes, BadClockWriteTest,
    ::testing::Values(BadWrite{"MonthNotBcd", 0x64, {0x31, 0x1A, 0x04, 0x00, 0x12, 0x34, 0x56}},
                      BadWrite{"MonthThirteen", 0x64, {0x31, 0x13, 0x04, 0x00, 0x12, 0x34, 0x56}},
                      BadWrite{"FebruaryThirtieth", 0x64, {0x31, 0x02, 0x30, 0x00, 0x12, 0x34, 0x56}},
                      BadWrite{"HourTwentyFour", 0x66, {0x24, 0x00, 0x00}},
                      BadWrite{"SecondSixty", 0x66, {0x12, 0x00, 0x60}},
                      BadWrite{"CutShort", 0x64, {0x31, 0x07, 0x04}},
                      BadWrite{"NotACommand", 0x24, {0x12, 0x00, 0x00}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RtcTest, TransferMayStartWithSckLowAndCommandsSentBackwards) {
    // CS rises with SCK low here; the second transfer sends 0x65 lowest bit first, and both must
    // still read the date.
    Begin(0x65, false);
    EXPECT_EQ(ReadBytes(7)[0], 0x24);
    End();
    Begin(0x65, true, true);
    EXPECT_EQ(ReadBytes(7)[0], 0x24);
    End();
}

TEST_F(RtcTest, ResetCommandStartsTheClockAfresh) {
    // After command 0x60 the status reads 0x00, so 12-hour mode, and the date is year 00, January
    // 1st, weekday 6, midnight.
    Begin(0x60);
    End();
    EXPECT_EQ(Transfer(0x63, 1), std::vector<u8>{0x00});
    EXPECT_EQ(DateTime(), (std::vector<u8>{0x00, 0x01, 0x01, 0x06, 0x00, 0x00, 0x00}));
}

TEST_F(RtcTest, ClockSettingSurvivesARestartInTheClockFile) {
    WriteCommand(0x64, {0x31, 0x07, 0x04, 0x05, 0x12, 0x34, 0x56});
    WriteCommand(0x62, {0x00}); // 12-hour mode
    // Stopping writes the 12-byte clock file.
    StopMachine();
    ASSERT_EQ(ReadFileBytes(ClockPath()).size(), 12u);
    // An hour of host time passes, and the clock runs on from its setting: 12:34:56 becomes 0x81,
    // one o'clock with the noon flag in 12-hour mode.
    clockNow += 3600;
    ASSERT_EQ(Start(kSaveAuto), 0u);
    EXPECT_FALSE(Backup().Port.Rtc.ClockChanged);
    EXPECT_EQ(DateTime(), (std::vector<u8>{0x31, 0x07, 0x04, 0x05, 0x81, 0x34, 0x56}));
}

TEST_F(RtcTest, NoClockFileWithoutAClockWrite) {
    // A read alone changes nothing, so no file is written at shutdown.
    DateTime();
    StopMachine();
    EXPECT_FALSE(fs::exists(ClockPath()));
}

struct DamagedClock {
    const char* name;
    std::vector<u8> bytes;
};

class DamagedClockFileTest : public RtcTest, public ::testing::WithParamInterface<DamagedClock> {};

// A damaged file gives the host's time in 24-hour mode, is logged, and stays on disk as it is
// until the game sets its clock.
TEST_P(DamagedClockFileTest, HostTimeAndTheFileKept) {
    // Stopped first so the damaged file is in place when Start reads it.
    StopMachine();
    WriteBytes(ClockPath(), GetParam().bytes);
    ASSERT_EQ(Start(kSaveAuto), 0u);
    EXPECT_EQ(DateTime(), (std::vector<u8>{0x24, 0x02, 0x29, 0x04, 0xA3, 0x59, 0x58}));
    EXPECT_EQ(Transfer(0x63, 1), std::vector<u8>{0x40});
    EXPECT_NE(LogContents().find(" WARNING: Clock file damaged"), std::string::npos);
    StopMachine();
    EXPECT_EQ(ReadFileBytes(ClockPath()), GetParam().bytes);
}

INSTANTIATE_TEST_SUITE_P(
    Files, DamagedClockFileTest,
    ::testing::Values(DamagedClock{"Empty", {}}, DamagedClock{"Short", {1, 2, 3, 4, 5, 6, 7, 8, 0x40, 0, 0}},
                      DamagedClock{"Long", {0, 0, 0, 0, 0, 0, 0, 0, 0x40, 0, 0, 0, 0}},
                      DamagedClock{"ControlBits", {0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0, 0, 0}},
                      DamagedClock{"Padding", {0, 0, 0, 0, 0, 0, 0, 0, 0x40, 0, 7, 0}},
                      DamagedClock{"HugeOffset", {0, 0, 0, 0, 0, 0, 0, 0x40, 0x40, 0, 0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

// The test program reads the clock and sets it; a second run reads the clock it set.
TEST(RtcProgramTest, ReadsTheClockAndItsSettingSurvivesARestart) {
    const std::string dir = MakeTempDir();
    const std::string image = dir + "/clock.gba";
    fs::copy_file(TestProgram("rtc_clock"), image);
    clockNow = kThursdayNight;
    SetLocalClock(TestClock);
    // The program leaves its results at 0x02000200: the word at 16 must be 0xC10C, the status byte
    // is at 0, the date at 4, and two time reads at 8 and 12.
    const auto result = [](u32 offset) { return BusRead32(0x02000200 + offset); };

    ASSERT_EQ(StartMachine(image), 0u);
    RunFrames(2);
    EXPECT_EQ(result(16), 0xC10Cu);
    EXPECT_EQ(result(0) & 0xFF, 0x40u);
    EXPECT_EQ(result(4), 0x04290224u);          // 24-02-29, Thursday
    EXPECT_EQ(result(8) & 0xFFFFFF, 0x5859A3u); // 23 (PM) : 59 : 58
    EXPECT_EQ(result(12) & 0xFFFFFF, 0x5859A3u);
    StopMachine();
    // The program set the clock, so a clock file is left beside the image.
    EXPECT_EQ(ReadFileBytes(dir + "/clock.rtc").size(), 12u);

    clockNow += 100;
    ASSERT_EQ(StartMachine(image), 0u);
    RunFrames(2);
    // The second run reads the setting from the first run's file, moved on by the elapsed host
    // time: 12:34:56 plus 100 seconds is 12:36:36.
    EXPECT_EQ(result(4), 0x05040731u);          // 31-07-04, Friday
    EXPECT_EQ(result(8) & 0xFFFFFF, 0x363692u); // 12 (PM) : 36 : 36
    StopMachine();
    SetLocalClock(nullptr);
}

} // namespace
