// The serial port alone: how long a transfer takes in each mode and speed (or that it waits
// for a partner for ever), cancelling, and the multi-player status bits.
#include "bus/device_events.h"
#include "io_test_support.h"
#include "support/test_names.h"

namespace {

constexpr u32 kSiocnt = 0x128;
constexpr u32 kRcnt = 0x134;
constexpr i32 kNever = 0;

struct TransferCase {
    const char* name;
    u16 rcnt;
    u16 siocnt; // written with the start bit and the interrupt enable
    i32 cycles; // kNever: waits for a partner
};

class SerialPort : public IoMachine {
protected:
    // Starts a transfer at the beginning of a slice: its end becomes the next device event.
    static void Start(u16 rcnt, u16 siocnt) {
        WriteIo(kRcnt, rcnt);
        WriteIo(kSiocnt, siocnt & 0x7F7F);
        BeginSlice(1000);
        WriteIo(kSiocnt, siocnt | 0x4080);
    }
    static bool Busy() { return ReadIo(kSiocnt) & 0x80; }
    static bool Requested() { return ReadIo(0x202) & 0x80; }
};

class SerialTiming : public SerialPort, public ::testing::WithParamInterface<TransferCase> {};

TEST_P(SerialTiming, EndsAfterItsBitsOrWaitsForAPartner) {
    const TransferCase& c = GetParam();
    Start(c.rcnt, c.siocnt);
    if (c.cycles == kNever) {
        EXPECT_EQ(NextDeviceEvent(), 0x7FFFFFFF);
        AdvanceDevices(1 << 24);
        EXPECT_TRUE(Busy());
        EXPECT_FALSE(Requested());
        return;
    }
    EXPECT_EQ(NextDeviceEvent(), c.cycles);
    EXPECT_LT(Machine.SliceCounter, -0x10000000); // the slice ends after the writing instruction
    AdvanceDevices(c.cycles - 1);
    EXPECT_TRUE(Busy());
    EXPECT_FALSE(Requested());
    AdvanceDevices(1);
    EXPECT_FALSE(Busy());
    EXPECT_TRUE(Requested());
    EXPECT_EQ(NextDeviceEvent(), 0x7FFFFFFF);
}

INSTANTIATE_TEST_SUITE_P(Serial, SerialTiming,
                         ::testing::Values(TransferCase{"Normal8At256KHz", 0, 0x0001, 8 * 64},
                                           TransferCase{"Normal8At2MHz", 0, 0x0003, 8 * 8},
                                           TransferCase{"Normal32At256KHz", 0, 0x1001, 32 * 64},
                                           TransferCase{"Normal32At2MHz", 0, 0x1003, 32 * 8},
                                           TransferCase{"MultiPlayerAt9600", 0, 0x2000, 72 * 1748},
                                           TransferCase{"MultiPlayerAt38400", 0, 0x2001, 72 * 437},
                                           TransferCase{"MultiPlayerAt57600", 0, 0x2002, 72 * 291},
                                           TransferCase{"MultiPlayerAt115200", 0, 0x2003, 72 * 146},
                                           TransferCase{"ExternalClock8", 0, 0x0000, kNever},
                                           TransferCase{"ExternalClock32", 0, 0x1002, kNever},
                                           TransferCase{"Uart", 0, 0x3003, kNever},
                                           TransferCase{"GeneralPurposeMode", 0x8000, 0x0003, kNever},
                                           TransferCase{"JoyBusMode", 0xC000, 0x2003, kNever}),
                         NameOfCase());

TEST_F(SerialPort, ClearingTheStartBitCancelsTheTransfer) {
    Start(0, 0x1001);
    BeginSlice(1000);
    WriteIo(kSiocnt, 0x5001);
    EXPECT_EQ(NextDeviceEvent(), 0x7FFFFFFF);
    AdvanceDevices(4096);
    EXPECT_FALSE(Requested());
    EXPECT_EQ(ReadIo(0x120), 0); // nothing received
}

TEST_F(SerialPort, MultiPlayerStatusBitsAreTheHardwaresOnly) {
    WriteIo(kRcnt, 0);
    WriteIo(kSiocnt, 0x207F); // the program cannot set SI, SD, the ID or the error flag
    EXPECT_EQ(ReadIo(kSiocnt), 0x2003);
    Start(0, 0x2003);
    AdvanceDevices(72 * 146);
    EXPECT_EQ(ReadIo(kSiocnt), 0x6043); // alone: ID 0, no one ready, the error flag
    WriteIo(kSiocnt, 0x2000);
    EXPECT_EQ(ReadIo(kSiocnt), 0x2040);
    WriteIo(kSiocnt, 0x0000); // normal mode has no status bits
    EXPECT_EQ(ReadIo(kSiocnt), 0x0000);
}

} // namespace
