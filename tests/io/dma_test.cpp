// DMA: arming and re-arming, unit counts, costs and slice ends, the end-of-transfer rules,
// the sound FIFO form and bursts that could move nothing.
#include "bus/dma.h"
#include "io_test_support.h"
#include "support/test_names.h"

#include <cstring>

namespace {

// Offset of the request register that the tests read after a transfer ends; channel 3's interrupt
// shows there as 0x0800.
constexpr u32 kEwram = 0x02000000;
constexpr u32 kVram = 0x06000000;
constexpr u32 kIf = 0x202;

// Each channel has its own bit in RunFlags; the tests treat 0x3C as the mask that covers all four
// channels.
bool Armed(u32 channel) {
    return Machine.RunFlags & DmaArmedFlag(channel);
}

// Writes the source and destination as words at base and base + 4 and the count as a halfword at
// base + 8. The control halfword is left alone, so this neither enables nor arms the channel.
void SetChannel(u32 channel, u32 source, u32 dest, u16 count) {
    u32 base = DmaBase(channel);
    IoWrite32(kIoBase + base, source);
    IoWrite32(kIoBase + base + 4, dest);
    WriteIo(base + 8, count);
}

void FillEwramWords(u32 offset, u32 words) {
    for (u32 i = 0; i < words; ++i) {
        u32 value = 0xA5000000u | (offset + 4 * i); // distinct for every EWRAM word
        std::memcpy(&Machine.Ewram[offset + 4 * i], &value, 4);
    }
}

// memcpy reads the bytes in host order, the same order FillEwramWords wrote them, so comparing two
// words across regions checks a real copy.
u32 VramWord(u32 offset) {
    u32 value;
    std::memcpy(&value, &Machine.Vram[offset], 4);
    return value;
}

u32 EwramWord(u32 offset) {
    u32 value;
    std::memcpy(&value, &Machine.Ewram[offset], 4);
    return value;
}

TEST_F(IoMachine, EnablingAnImmediateChannelReloadsAddressesAndArmsIt) {
    SetChannel(0, kEwram + 0x100, kVram + 0x40, 5);
    Machine.DmaSource[0] = Machine.DmaDest[0] = 0; // must come back from the registers
    BeginSlice(1000);
    // 0x8000 sets only the enable bit, with timing 0, so the write itself arms the channel and
    // reloads its addresses and count.
    WriteIo(0xBA, 0x8000);
    EXPECT_TRUE(Armed(0));
    EXPECT_EQ(Machine.DmaRemaining[0], 5u);
    EXPECT_EQ(Machine.DmaSource[0], kEwram + 0x100);
    EXPECT_EQ(Machine.DmaDest[0], kVram + 0x40);
    EXPECT_LT(Machine.SliceCounter, -0x30000000); // the CPU stops after this instruction

    // Writing the enable again while it is set only stores.
    Machine.DmaSource[0] = 0x1234;
    // The enable bit is already set, so the extra bit is stored and the internal source set above
    // stays as it is.
    WriteIo(0xBA, 0x8400);
    EXPECT_EQ(Machine.DmaSource[0], 0x1234u);
    EXPECT_EQ(ReadIo(0xBA), 0x8400);
}

TEST_F(IoMachine, TimedChannelIsNotArmedByItsEnable) {
    SetChannel(1, kEwram, kVram, 4);
    // The enable write still reloads the internal source from the register, even though VBlank
    // timing leaves the channel unarmed.
    WriteIo(0xC6, 0x9000); // VBlank timing
    EXPECT_FALSE(Armed(1));
    EXPECT_EQ(Machine.DmaSource[1], kEwram);
}

TEST_F(IoMachine, SecondTriggerOfAnArmedChannelIsLost) {
    SetChannel(2, kEwram, kVram, 10);
    // The channel was never enabled, so only RunDma arms it here; a later trigger finds the armed
    // bit and returns.
    RunDma(2);
    Machine.DmaRemaining[2] = 3;
    Machine.SliceCounter = 50;
    RunDma(2);
    EXPECT_EQ(Machine.DmaRemaining[2], 3u);
    EXPECT_EQ(Machine.SliceCounter, 50); // no marker either
}

// code is the RunDma argument, whose low two bits pick the channel; units is the count the channel
// should arm with after countRegister is written.
struct CountCase {
    const char* name;
    u32 code;
    u16 countRegister;
    u32 units;
};

class DmaCounts : public IoMachine, public ::testing::WithParamInterface<CountCase> {};

TEST_P(DmaCounts, ArmingTakesTheRegisterCount) {
    const CountCase& c = GetParam();
    u32 channel = c.code & 3;
    WriteIo(DmaBase(channel) + 8, c.countRegister);
    RunDma(c.code);
    EXPECT_TRUE(Armed(channel));
    EXPECT_EQ(Machine.DmaRemaining[channel], c.units);
}

// A count of zero arms 0x4000 units on channels 0 to 2 and 0x10000 on channel 3. Channel 1 keeps
// only the low 14 bits, so 0xC005 gives 5. Codes 5 and 6 arm channels 1 and 2 in the refill form
// with 4 units, whatever the register holds.
INSTANTIATE_TEST_SUITE_P(
    Dma, DmaCounts,
    ::testing::Values(CountCase{"channel 0 zero", 0, 0, 0x4000}, CountCase{"channel 2 zero", 2, 0, 0x4000},
                      CountCase{"channel 1 masked", 1, 0xC005, 5}, CountCase{"channel 3 zero", 3, 0, 0x10000},
                      CountCase{"channel 3 full", 3, 0xFFFF, 0xFFFF},
                      CountCase{"refill channel 1", 5, 100, 4}, CountCase{"refill channel 2", 6, 0, 4}),
    NameOfCase());

TEST_F(IoMachine, CodeFourArmsNothing) {
    // Code 4 has channel 0 in its low two bits, yet no channel is armed.
    RunDma(4);
    EXPECT_EQ(Machine.RunFlags & 0x3C, 0);
}

TEST_F(IoMachine, ImmediateWordTransferCostsItsUnitsAndRaisesItsIrq) {
    FillEwramWords(0x200, 8);
    SetChannel(3, kEwram + 0x200, kVram + 0x1000, 8);
    // Bits 15, 14 and 10: after the transfer the enable goes, while IRQ and word size stay, which
    // gives the 0x4400 checked below.
    WriteIo(0xDE, 0xC400); // enable, IRQ, words, immediate
    BeginSlice(1000);
    DmaPass();
    for (u32 i = 0; i < 8; ++i) {
        EXPECT_EQ(VramWord(0x1000 + 4 * i), EwramWord(0x200 + 4 * i)) << i;
    }
    // 8 units of EWRAM S32 (6) + VRAM S32 (2); the rest of the slice is not the CPU's.
    EXPECT_EQ(Machine.SliceCounter, 1000 - 64 - kDmaMarker);
    EXPECT_EQ(ReadIo(kIf), 0x0800);
    EXPECT_FALSE(Armed(3));
    EXPECT_EQ(ReadIo(0xDE), 0x4400); // immediate transfers clear their enable
    // 8 words move the source and destination on by 0x20.
    EXPECT_EQ(Machine.DmaSource[3], kEwram + 0x220);
    EXPECT_EQ(Machine.DmaDest[3], kVram + 0x1020);
}

TEST_F(IoMachine, TransferLongerThanTheSliceContinuesInTheNext) {
    FillEwramWords(0, 8);
    SetChannel(3, kEwram, kVram, 8);
    WriteIo(0xDE, 0x8400);
    BeginSlice(20); // units cost 8: three fit, the third overruns
    DmaPass();
    // A unit starts only while the counter is positive: 20 to 12 to 4 to -4. A burst cut short by
    // the slice takes no marker off.
    EXPECT_EQ(Machine.SliceCounter, -4);
    EXPECT_TRUE(Armed(3));
    // 8 - 3 leaves 5 units; the destination has moved 3 words, which is 12 bytes.
    EXPECT_EQ(Machine.DmaRemaining[3], 5u);
    EXPECT_EQ(Machine.DmaDest[3], kVram + 12);

    BeginSlice(1000);
    DmaPass();
    EXPECT_FALSE(Armed(3));
    EXPECT_EQ(VramWord(28), EwramWord(28));
}

TEST_F(IoMachine, LowerChannelsAreServedFirstAndEndThePass) {
    FillEwramWords(0, 4);
    SetChannel(0, kEwram, kVram, 2);
    SetChannel(1, kEwram, kVram + 0x100, 2);
    // Channel 1 is immediate as well, so both channels are armed before the pass.
    WriteIo(0xC6, 0x8400);
    WriteIo(0xBA, 0x8400);
    BeginSlice(1000);
    DmaPass();
    EXPECT_FALSE(Armed(0));
    // Channel 0 ends first and ends the pass with it, even though slice time is left for channel
    // 1.
    EXPECT_TRUE(Armed(1)); // waits for the next slice
    BeginSlice(1000);
    DmaPass();
    EXPECT_FALSE(Armed(1));
    EXPECT_EQ(VramWord(0x104), EwramWord(4));
}

TEST_F(IoMachine, RepeatingHBlankChannelWithReloadWritesTheSameRangeEachLine) {
    SetChannel(0, kEwram, kVram + 0x80, 2);
    WriteIo(0xBA, 0xA660); // enable, HBlank, repeat, words, destination increment+reload
    for (u32 line = 0; line < 3; ++line) {
        FillEwramWords(8 * line, 2);
        // One trigger for each line. After each burst the destination reloads from its register,
        // while the source goes on 8 bytes a line, which is 24 after three lines.
        RunDma(0);
        BeginSlice(1000);
        DmaPass();
        EXPECT_EQ(VramWord(0x80), EwramWord(8 * line)) << line;
        EXPECT_EQ(VramWord(0x84), EwramWord(8 * line + 4)) << line;
        EXPECT_EQ(Machine.DmaDest[0], kVram + 0x80) << line;
    }
    EXPECT_EQ(Machine.DmaSource[0], kEwram + 24); // the source continues
    EXPECT_EQ(ReadIo(0xBA) & 0x8000, 0x8000);
}

struct EndCase {
    const char* name;
    u32 channel;
    u16 control;
    u16 vcount;
    bool keepsEnable;
};

class DmaEndRules : public IoMachine, public ::testing::WithParamInterface<EndCase> {};

TEST_P(DmaEndRules, EnableBitAfterTheTransfer) {
    const EndCase& c = GetParam();
    SetChannel(c.channel, kEwram, kEwram + 0x1000, 1);
    WriteIo(DmaControlOffset(c.channel), c.control);
    // Only the low byte of VCOUNT is set, which holds every line value the cases use.
    Machine.IoRegisters[6] = static_cast<u8>(c.vcount);
    RunDma(c.channel);
    BeginSlice(1000);
    DmaPass();
    EXPECT_FALSE(Armed(c.channel));
    EXPECT_EQ((ReadIo(DmaControlOffset(c.channel)) & 0x8000) != 0, c.keepsEnable);
}

INSTANTIATE_TEST_SUITE_P(Dma, DmaEndRules,
                         ::testing::Values(EndCase{"immediate repeat", 1, 0x8200, 0, false},
                                           EndCase{"vblank once", 2, 0x9000, 0, false},
                                           EndCase{"vblank repeat", 2, 0x9200, 0, true},
                                           EndCase{"hblank once", 0, 0xA000, 0, false},
                                           EndCase{"special channel 0", 0, 0xB200, 200, true},
                                           EndCase{"special channel 3 in vblank", 3, 0xB200, 161, false},
                                           EndCase{"special channel 3 before", 3, 0xB200, 160, true},
                                           EndCase{"special channel 3 once", 3, 0xB000, 200, true}),
                         NameOfCase());

TEST_F(IoMachine, FifoRefillMovesFourWordsToAFixedAddressAndKeepsTheChannel) {
    FillEwramWords(0x300, 8);
    SetChannel(1, kEwram + 0x300, kEwram + 0x2000, 100);
    WriteIo(0xC6, 0xB000); // enable, special timing, halfwords, destination increment
    // Code 5 is the refill form on channel 1. It moves four words whatever the count, size and
    // destination control in the register say.
    RunDma(5);
    BeginSlice(1000);
    DmaPass();
    EXPECT_FALSE(Armed(1));
    EXPECT_EQ(EwramWord(0x2000), EwramWord(0x30C)); // four words landed on one address
    // The destination never advanced, so the next word stays at the zero the fixture left in
    // EWRAM.
    EXPECT_EQ(EwramWord(0x2004), 0u);
    EXPECT_EQ(Machine.DmaSource[1], kEwram + 0x310);
    EXPECT_EQ(Machine.DmaDest[1], kEwram + 0x2000);
    EXPECT_EQ(ReadIo(0xC6), 0xB000); // the register itself is unchanged
    // 12 cycles a unit, twice the EWRAM S32 cost of 6, for four units, plus the marker.
    EXPECT_EQ(Machine.SliceCounter, 1000 - 4 * 12 - kDmaMarker);
}

TEST_F(IoMachine, SourceWrittenWhileArmedIsWhereTheTransferContinues) {
    FillEwramWords(0, 4);
    FillEwramWords(0x800, 4);
    SetChannel(3, kEwram, kVram, 4);
    WriteIo(0xDE, 0x8400);
    // 16 to 8 to 0: two units run, and the counter then stops being positive.
    BeginSlice(16); // two units
    DmaPass();
    ASSERT_EQ(Machine.DmaRemaining[3], 2u);
    // The source register written while the channel is armed also sets the internal source, so the
    // last two words come from 0x800.
    IoWrite32(kIoBase + 0xD4, kEwram + 0x800);
    BeginSlice(1000);
    DmaPass();
    EXPECT_EQ(VramWord(8), EwramWord(0x800));
    EXPECT_EQ(VramWord(12), EwramWord(0x804));
}

TEST_F(IoMachine, DisablingDoesNotStopAnArmedChannel) {
    SetChannel(0, kEwram, kVram, 1);
    WriteIo(0xBA, 0x8000);
    // Clearing the enable only stores the register; the armed bit stays until the transfer runs.
    WriteIo(0xBA, 0x0000);
    EXPECT_TRUE(Armed(0));
}

TEST_F(IoMachine, ForbiddenSourceControlEndsTheTransferWithoutMovingData) {
    Machine.Ewram[0] = 0x77;
    SetChannel(3, kEwram, kVram + 0x10, 4);
    // 0xC180 is enable, IRQ and source control 3. The channel ends at once, raises its interrupt
    // and moves nothing, so only the marker is charged.
    WriteIo(0xDE, 0xC180); // source control 3, IRQ
    BeginSlice(1000);
    DmaPass();
    EXPECT_FALSE(Armed(3));
    EXPECT_EQ(Machine.Vram[0x10], 0);
    EXPECT_EQ(ReadIo(kIf), 0x0800);
    EXPECT_EQ(Machine.SliceCounter, 1000 - kDmaMarker); // no cycles used
}

struct BoundaryCase {
    const char* name;
    u32 source;
    u16 control;
};

class DmaAtRegionEdges : public IoMachine, public ::testing::WithParamInterface<BoundaryCase> {};

// Limits that come out as 0 still move one unit per burst, so the transfer finishes.
TEST_P(DmaAtRegionEdges, TransferFinishes) {
    const BoundaryCase& c = GetParam();
    SetChannel(3, c.source, kEwram + 0x1000, 3);
    WriteIo(0xDE, c.control);
    // At most ten slices, so a channel that never finished would fail the check below rather than
    // loop forever.
    for (int slice = 0; slice < 10 && Armed(3); ++slice) {
        BeginSlice(1000);
        DmaPass();
    }
    EXPECT_FALSE(Armed(3));
    EXPECT_EQ(Machine.DmaRemaining[3], 0u);
}

INSTANTIATE_TEST_SUITE_P(Dma, DmaAtRegionEdges,
                         ::testing::Values(BoundaryCase{"halfword source at top", 0x02FFFFFE, 0x8000},
                                           BoundaryCase{"decrementing source at start", 0x03000002, 0x8080},
                                           BoundaryCase{"decrementing word source", 0x03000000, 0x8480}),
                         NameOfCase());

TEST_F(IoMachine, RepeatingHBlankChannelRunsOnEveryVisibleLineOfAFrame) {
    IoWrite32(kIoBase + 0xB0, kEwram);
    IoWrite32(kIoBase + 0xB4, kVram + 0x200);
    WriteIo(0xB8, 4);
    WriteIo(0xBA, 0xA660); // HBlank, repeat, words, destination increment+reload
    RunFrames(1);
    // 160 × 16: one 4-word burst on each visible line, and the armed bit is clear when the frame
    // ends.
    EXPECT_EQ(Machine.DmaSource[0], kEwram + 160 * 16);
    EXPECT_EQ(Machine.DmaDest[0], kVram + 0x200);
    EXPECT_FALSE(Armed(0));
}

} // namespace
