// Sound register read-back masks, the control registers and the channel status bits.
#include "sound_fixture.h"

#include <ostream>

#include <algorithm>

namespace {

// One byte written to a sound register and the byte expected back from the same offset; the two
// differ where bits read as zero or as something other than what was written, e.g. 0x60 written
// 0xFF reads 0x7F and 0x64 reads 0 whatever is written.
struct ReadBackCase {
    u32 offset;
    u8 written;
    u8 read;
};

// Names each parameter in test output; the unary plus makes the u8 print as a number rather than
// as a character.
std::ostream& operator<<(std::ostream& out, const ReadBackCase& c) {
    return out << std::hex << c.offset << "_" << +c.written;
}

class ChannelReadBackTest : public SoundTest, public ::testing::WithParamInterface<ReadBackCase> {};

// No frames are mixed between the write and the read, so each case checks only the register's own
// read-back.
TEST_P(ChannelReadBackTest, ReadsThroughItsMask) {
    WriteSoundRegister(GetParam().offset, GetParam().written);
    EXPECT_EQ(ReadSoundRegister(GetParam().offset), GetParam().read);
}

// Reads are not always a mask of the write: 0x65 reads 0 after 0x07 but 0x40 after 0x87, and 0x6D
// and 0x75 read 0x40 after 0x80.
INSTANTIATE_TEST_SUITE_P(Registers, ChannelReadBackTest,
                         ::testing::Values(ReadBackCase{0x60, 0xFF, 0x7F}, ReadBackCase{0x62, 0xFF, 0xC0},
                                           ReadBackCase{0x68, 0x7F, 0x40}, ReadBackCase{0x63, 0xA7, 0xA7},
                                           ReadBackCase{0x69, 0x3C, 0x3C}, ReadBackCase{0x64, 0xFF, 0x00},
                                           ReadBackCase{0x65, 0x07, 0x00}, ReadBackCase{0x65, 0x87, 0x40},
                                           ReadBackCase{0x6D, 0x80, 0x40}, ReadBackCase{0x66, 0xFF, 0x00},
                                           ReadBackCase{0x6A, 0xFF, 0x00}, ReadBackCase{0x70, 0xFF, 0xE0},
                                           ReadBackCase{0x72, 0x12, 0x12}, ReadBackCase{0x73, 0xFF, 0xE0},
                                           ReadBackCase{0x74, 0xFF, 0x00}, ReadBackCase{0x75, 0x80, 0x40},
                                           ReadBackCase{0x78, 0x3F, 0x00}, ReadBackCase{0x79, 0xA5, 0xA5},
                                           ReadBackCase{0x7C, 0x5B, 0x5B}, ReadBackCase{0x7D, 0x80, 0x40},
                                           ReadBackCase{0x7E, 0xFF, 0x00}, ReadBackCase{0x7F, 0xFF, 0x00}));

// A halfword control write, the value its read accessor returns and the raw value left in
// IoRegisters; for 0x82 these differ, e.g. 0x0B0C reads 0x030C but stores 0x8B0C, and 0 stores
// 0x8800.
struct ControlCase {
    u32 offset;
    u16 written;
    u16 read;
    u16 stored;
};

std::ostream& operator<<(std::ostream& out, const ControlCase& c) {
    return out << std::hex << c.offset << "_" << c.written;
}

class ControlRegisterTest : public SoundTest, public ::testing::WithParamInterface<ControlCase> {};

// The same write goes through two paths: WriteSoundControl, checked against both the read and the
// storage, then WriteSound16 on a restarted machine, which the test below treats as two byte
// writes.
TEST_P(ControlRegisterTest, HalfwordAndBytePairWritesAgree) {
    const ControlCase& c = GetParam();
    WriteSoundControl(c.offset, c.written);
    EXPECT_EQ(ReadSoundControl(c.offset), c.read);
    // Rebuilds the little-endian halfword from the two stored bytes.
    u16 stored = static_cast<u16>(Machine.IoRegisters[c.offset] | Machine.IoRegisters[c.offset + 1] << 8);
    EXPECT_EQ(stored, c.stored);

    // A fresh machine, so the second path does not start from the state the first write left.
    ASSERT_EQ(StartMachine(TestProgram("idle_loop")), 0u);
    WriteSound16(c.offset, c.written);
    EXPECT_EQ(ReadSound16(c.offset), c.read);
}

INSTANTIATE_TEST_SUITE_P(
    Registers, ControlRegisterTest,
    ::testing::Values(ControlCase{0x80, 0xFFFF, 0xFF77, 0xFF77}, ControlCase{0x82, 0x0B0C, 0x030C, 0x8B0C},
                      ControlCase{0x82, 0xFFFF, 0x770F, 0xFF0F}, ControlCase{0x82, 0x0000, 0x0000, 0x8800},
                      ControlCase{0x84, 0xFFFF, 0x0080, 0x0080}, ControlCase{0x88, 0xFFFF, 0xC3FF, 0xC3FF},
                      ControlCase{0x8A, 0xFFFF, 0x0000, 0x0000}));

TEST_F(SoundTest, SoundcntHResetBitsResetTheirFifo) {
    for (u32 fifo = 0; fifo < 2; ++fifo) {
        for (u8 b = 1; b <= 6; ++b) {
            PushFifo(fifo, b);
        }
    }
    // After 0x0800, FIFO A's ring is all zero with ReadIndex 0 and WriteIndex 1, while FIFO B
    // keeps its six bytes: its WriteIndex of 7 is 1 plus the six pushes.
    WriteSoundControl(0x82, 0x0800);
    const DirectSoundFifo& a = Machine.Sound.FifoA;
    const DirectSoundFifo& b = Machine.Sound.FifoB;
    EXPECT_TRUE(std::all_of(std::begin(a.Ring), std::end(a.Ring), [](i8 v) { return v == 0; }));
    EXPECT_EQ(a.ReadIndex, 0u);
    EXPECT_EQ(a.WriteIndex, 1u);
    EXPECT_EQ(b.WriteIndex, 7u);

    WriteSound16(0x82, 0x8000); // as two byte writes: the reset bit is in the high byte
    EXPECT_EQ(b.WriteIndex, 1u);
    EXPECT_EQ(b.Ring[1], 0);
}

// The 0x84 read keeps the master enable in bit 7 and one running bit per channel: restarting
// through 0x65, 0x6D and 0x7D sets bits 0, 1 and 3, giving 0x8B; the wave restart adds bit 2
// (0x8F) only once 0x70 enables the channel.
TEST_F(SoundTest, StatusShowsRunningLengthCounters) {
    WriteSound16(0x84, 0x80);
    EXPECT_EQ(ReadSoundRegister(0x84), 0x80);
    WriteSoundRegister(0x65, 0x80);
    WriteSoundRegister(0x6D, 0x80);
    WriteSoundRegister(0x7D, 0x80);
    EXPECT_EQ(ReadSoundRegister(0x84), 0x8B);
    WriteSoundRegister(0x75, 0x80); // the wave bit also needs the channel enabled
    EXPECT_EQ(ReadSoundRegister(0x84), 0x8B);
    WriteSoundRegister(0x70, 0x80);
    EXPECT_EQ(ReadSoundRegister(0x84), 0x8F);
    WriteSound16(0x84, 0x00); // the master enable off keeps the channels as they are
    EXPECT_EQ(ReadSound16(0x84), 0x0F);
}

} // namespace
