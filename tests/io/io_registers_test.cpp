// The register file as programs see it: read and write masks, mirrors, the byte and word
// handlers built on the halfword ones, bus cost updates and HALTCNT.
#include "bus/io_register_table.h"
#include "io_test_support.h"
#include "support/test_names.h"

namespace {

// written goes through WriteIo; readBack is what ReadIo should then return at the offset and at
// its mirror.
struct MaskCase {
    const char* name;
    u32 offset;
    u16 written;
    u16 readBack;
};

class RegisterMasks : public IoMachine, public ::testing::WithParamInterface<MaskCase> {};

TEST_P(RegisterMasks, ReadsBackThroughItsMasks) {
    const MaskCase& c = GetParam();
    WriteIo(c.offset, c.written);
    EXPECT_EQ(ReadIo(c.offset), c.readBack);
    // The mirror at 0x400 is the same register.
    EXPECT_EQ(ReadIo(c.offset + 0x400), c.readBack);
}

// A cleared bit in readBack is one the register hides or drops. DISPSTAT drops bits 0 to 2 and 6
// to 7. DMA0CNT_H also drops bit 11, which DMA3CNT_H keeps. Unlisted offsets read 0.
INSTANTIATE_TEST_SUITE_P(
    IoRegisters, RegisterMasks,
    ::testing::Values(
        MaskCase{"DISPCNT", 0x00, 0xFFFF, 0xFFFF}, MaskCase{"DISPSTAT keeps its flags", 0x04, 0xFFFF, 0xFF38},
        MaskCase{"VCOUNT ignores writes", 0x06, 0x1234, 0x0000}, MaskCase{"BG0CNT", 0x08, 0xFFFF, 0xDFCF},
        MaskCase{"BG3CNT", 0x0E, 0xFFFF, 0xFFCF}, MaskCase{"BG1HOFS write-only", 0x14, 0xFFFF, 0x0000},
        MaskCase{"BG2X_H", 0x2A, 0xFFFF, 0x0FFF}, MaskCase{"WININ", 0x48, 0xFFFF, 0x3F3F},
        MaskCase{"BLDCNT", 0x50, 0xFFFF, 0x3FFF}, MaskCase{"BLDALPHA", 0x52, 0xFFFF, 0x1F1F},
        MaskCase{"BLDY", 0x54, 0xFFFF, 0x001F}, MaskCase{"SOUNDCNT_H", 0x82, 0xFFFF, 0x770F},
        MaskCase{"SOUNDBIAS", 0x88, 0xFFFF, 0xC3FF}, MaskCase{"DMA0SAD_H", 0xB2, 0xFFFF, 0x07FF},
        MaskCase{"DMA1SAD_H", 0xBE, 0xFFFF, 0x0FFF}, MaskCase{"DMA2DAD_H", 0xCE, 0xFFFF, 0x07FF},
        MaskCase{"DMA3DAD_H", 0xDA, 0xFFFF, 0x0FFF}, MaskCase{"DMA2CNT_L", 0xD0, 0xFFFF, 0x3FFF},
        MaskCase{"DMA3CNT_L", 0xDC, 0xFFFF, 0xFFFF}, MaskCase{"DMA0CNT_H disabled", 0xBA, 0x7FFF, 0x77E0},
        MaskCase{"DMA3CNT_H disabled", 0xDE, 0x7FFF, 0x7FE0}, MaskCase{"TM1CNT_H", 0x106, 0xFF7F, 0x0047},
        MaskCase{"SIOCNT", 0x128, 0xFFFF, 0x708B}, MaskCase{"SIODATA8", 0x12A, 0x1234, 0x1234},
        MaskCase{"KEYINPUT ignores writes", 0x130, 0x0000, 0x03FF}, MaskCase{"KEYCNT", 0x132, 0xFFFF, 0x03FF},
        MaskCase{"RCNT", 0x134, 0xFFFF, 0xC0FF}, MaskCase{"IE", 0x200, 0xFFFF, 0x3FFF},
        MaskCase{"WAITCNT", 0x204, 0xFFFF, 0x5FFF}, MaskCase{"IME", 0x208, 0xFFFF, 0x0001},
        MaskCase{"unlisted 0x02", 0x02, 0xFFFF, 0x0000}, MaskCase{"unlisted 0x4E", 0x4E, 0xFFFF, 0x0000},
        MaskCase{"unlisted 0x140", 0x140, 0xFFFF, 0x0000}, MaskCase{"unlisted 0x206", 0x206, 0xFFFF, 0x0000}),
    NameOfCase());

TEST_F(IoMachine, NoRegisterIsClaimedTwice) {
    EXPECT_EQ(IoTableConflicts(), 0u);
}

// The byte is joined with the stored high byte into 0x0101, and writing 1 clears: 0x0105 & ~0x0101
// = 0x0004. So bit 8 is acknowledged too.
TEST_F(IoMachine, ByteWriteToIfAcknowledgesWithTheStoredOtherByte) {
    Machine.IoRegisters[0x202] = 0x05;
    Machine.IoRegisters[0x203] = 0x01; // IF = 0x0105
    IoWrite8(kIoBase + 0x202, 0x01);
    EXPECT_EQ(ReadIo(0x202), 0x0004);
}

TEST_F(IoMachine, WordReadOfKeyinputGivesKeycntInTheHighHalf) {
    WriteIo(0x132, 0x4321);
    // KEYINPUT reads 0x03FF in the low half, and KEYCNT masks 0x4321 to 0x0321 in the high half.
    EXPECT_EQ(IoRead32(kIoBase + 0x130), 0x032103FFu);
}

// A write to 0x13A lands in KEYCNT's storage without its mask. Reads apply the mask, and 0x13A
// itself reads 0.
TEST_F(IoMachine, UnusedHalfwordsAfterRcntLandInKeycntUnmasked) {
    WriteIo(0x13A, 0xFFFF);
    EXPECT_EQ(StoredIo(0x132), 0xFFFF);
    EXPECT_EQ(ReadIo(0x132), 0x03FF);
    EXPECT_EQ(ReadIo(0x13A), 0x0000);
}

TEST_F(IoMachine, SoundcntHStoresWithTheResetBitsSetButHidesThem) {
    WriteIo(0x82, 0x0F0F);
    EXPECT_EQ(StoredIo(0x82), 0x8F0F);
    EXPECT_EQ(ReadIo(0x82), 0x070F);
}

TEST_F(IoMachine, InternalMemoryControlRepeatsEvery64KilobytesAndNothingElseAnswers) {
    // Offset 0x0A00 is not the control register and reads 0. The control register answers at
    // 0x0800 within every 64 KB block, so 0x04010800 and 0x04FF0802 read its two halves.
    EXPECT_EQ(ReadIo(0x0A00), 0u);
    EXPECT_EQ(IoRead16(0x04010800), 0x0020);
    EXPECT_EQ(IoRead16(0x04FF0802), 0x0D00);
    EXPECT_EQ(IoRead32(0x04000800), 0x0D000020u);
    IoWrite16(0x04000A00, 0xFFFF); // not the control register: ignored
    EXPECT_EQ(IoRead32(0x04000800), 0x0D000020u);
    IoWrite16(0x04020800, 0xFFFF);
    // Only 0x2F of byte 0 can be written, and byte 1 stays 0.
    EXPECT_EQ(Machine.MemControl[0], 0x2F);
    EXPECT_EQ(Machine.MemControl[1], 0);
}

TEST_F(IoMachine, WaitcntSetsCartridgeAndSramCosts) {
    WriteIo(0x204, 0x4317);
    // With these settings both regions charge N16 4 and S16 2. A 32-bit access costs N16 + S16 (6)
    // first and 2 × S16 (4) in a sequence.
    for (u32 region : {8u, 9u}) {
        EXPECT_EQ(Machine.AccessCycles[N32][region], 6) << region;
        EXPECT_EQ(Machine.AccessCycles[S32][region], 4) << region;
        EXPECT_EQ(Machine.AccessCycles[N16][region], 4) << region;
        EXPECT_EQ(Machine.AccessCycles[S16][region], 2) << region;
    }
    // In these regions a 32-bit access costs twice the 16-bit one.
    for (u32 region : {14u, 15u}) {
        EXPECT_EQ(Machine.AccessCycles[N32][region], 32) << region;
        EXPECT_EQ(Machine.AccessCycles[S32][region], 32) << region;
        EXPECT_EQ(Machine.AccessCycles[N16][region], 16) << region;
        EXPECT_EQ(Machine.AccessCycles[S16][region], 16) << region;
    }
    // Wait states 1 and 2 are back to code 0 with slow second accesses.
    EXPECT_EQ(Machine.AccessCycles[N32][10], 10);
    EXPECT_EQ(Machine.AccessCycles[S32][12], 18);
    EXPECT_EQ(Machine.AccessCycles[S16][13], 9);
}

TEST_F(IoMachine, WaitcntKeepsBitsThirteenAndFifteen) {
    // Bits 13 and 15 are stored before the write, which leaves them set; a read then shows only
    // bit 15.
    Machine.IoRegisters[0x205] = 0xA0;
    WriteIo(0x204, 0x0000);
    EXPECT_EQ(StoredIo(0x204), 0xA000);
    EXPECT_EQ(ReadIo(0x204), 0x8000);
}

TEST_F(IoMachine, MemoryControlTopByteSetsEwramCosts) {
    // With 0x0E a 16-bit EWRAM access costs 2 and a 32-bit one costs 4. With 0x0D they become 3
    // and 6, two 16-bit accesses.
    IoWrite8(0x04000803, 0x0E); // one wait state
    EXPECT_EQ(Machine.MemControl[3], 0x0E);
    EXPECT_EQ(Machine.AccessCycles[N32][2], 4);
    EXPECT_EQ(Machine.AccessCycles[S32][2], 4);
    EXPECT_EQ(Machine.AccessCycles[N16][2], 2);
    EXPECT_EQ(Machine.AccessCycles[S16][2], 2);
    IoWrite16(0x04000802, 0x0D00);
    EXPECT_EQ(Machine.AccessCycles[N32][2], 6);
    EXPECT_EQ(Machine.AccessCycles[S16][2], 3);
    IoWrite8(0x04000801, 0xFF); // bytes 1 and 2 are not writable
    EXPECT_EQ(Machine.MemControl[1], 0);
}

TEST_F(IoMachine, HaltcntByHalfwordHaltsButPostflgByteDoesNot) {
    Machine.SliceCounter = 100;
    // A byte write to 0x300 keeps only bit 0, so it reads back 0x0001. It does not halt, and the
    // slice counter stays unchanged.
    IoWrite8(kIoBase + 0x300, 0xFF);
    EXPECT_EQ(Machine.RunFlags & 3, 0);
    EXPECT_EQ(ReadIo(0x300), 0x0001);
    EXPECT_EQ(Machine.SliceCounter, 100);

    WriteIo(0x300, 0x0000);
    EXPECT_EQ(Machine.RunFlags & 3, 1);
    // A halt sets the counter to 0 so the slice ends.
    EXPECT_EQ(Machine.SliceCounter, 0);
}

TEST_F(IoMachine, HaltcntHighBitStopsAndTheHighByteAloneActs) {
    // Writing the high byte alone acts: bit 15 means stop (RunFlags 2), and a zero, here through
    // the mirror at 0x701, means halt.
    IoWrite8(kIoBase + 0x301, 0x80);
    EXPECT_EQ(Machine.RunFlags & 3, 2);
    EXPECT_EQ(ReadIo(0x300), 0x8000);
    Machine.RunFlags = 0;
    IoWrite8(kIoBase + 0x701, 0x00); // through the mirror
    EXPECT_EQ(Machine.RunFlags & 3, 1);
}

TEST_F(IoMachine, BlendWeightsFollowBldalphaAndBldySaturatingAtSixteen) {
    // EVB 0x1C is 28, which becomes 16. Next, EVA 0x1F is 31, which becomes 16, and EVB is 10. For
    // BLDY, 0xFFF3 keeps 0x13, which is 19 and becomes 16.
    WriteIo(0x52, 0x1C07);
    EXPECT_EQ(Machine.Video.Eva, 7u);
    EXPECT_EQ(Machine.Video.Evb, 16u);
    WriteIo(0x52, 0x0A1F);
    EXPECT_EQ(Machine.Video.Eva, 16u);
    EXPECT_EQ(Machine.Video.Evb, 10u);
    WriteIo(0x54, 0x0009);
    EXPECT_EQ(Machine.Video.Evy, 9u);
    WriteIo(0x54, 0xFFF3);
    EXPECT_EQ(Machine.Video.Evy, 16u);
}

TEST_F(IoMachine, ReferencePointReloadsFromEitherHalfSignExtended) {
    Machine.Bg2AccumX = 55;
    // The high half masked to 0x0800 has bit 27 set, so the point sign-extends back to 0xF8000100.
    // The accumulator is reset on the write.
    IoWrite32(kIoBase + 0x28, 0xF8000100); // bit 27 set after the 0x0FFF mask
    EXPECT_EQ(Machine.Bg2RefX, static_cast<i32>(0xF8000100));
    EXPECT_EQ(Machine.Bg2AccumX, 0);
    Machine.Bg3AccumY = 9;
    // Each half on its own reloads the point and resets the accumulator; the high half first and
    // then the low half give 0x00010002.
    WriteIo(0x3E, 0x0001);
    WriteIo(0x3C, 0x0002);
    EXPECT_EQ(Machine.Bg3RefY, 0x00010002);
    EXPECT_EQ(Machine.Bg3AccumY, 0);
    EXPECT_EQ(Machine.Bg2RefY, 0); // the other points are untouched
}

TEST_F(IoMachine, DispstatWriteKeepsTheFrameFlags) {
    Machine.IoRegisters[4] = 0x05; // VBlank and VCount flags
    // 0xA238 | 0x05 = 0xA23D: the stored flag bits survive the write.
    WriteIo(0x04, 0xA238);
    EXPECT_EQ(StoredIo(0x04), 0xA23D);
}

TEST_F(IoMachine, WordWritesGoLowHalfFirst) {
    // A word write to a DMA source sets the internal address from both halves.
    IoWrite32(kIoBase + 0xBC, 0x0A123456);
    EXPECT_EQ(Machine.DmaSource[1], 0x0A123456u);
    // The channel 0 high half keeps only 0x07FF, so all ones become 0x07FFFFFF.
    IoWrite32(kIoBase + 0xB0, 0xFFFFFFFF);
    EXPECT_EQ(Machine.DmaSource[0], 0x07FFFFFFu);
}

} // namespace
