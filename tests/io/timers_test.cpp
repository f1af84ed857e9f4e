// Timers: overflow periods, count-up chains, long advances, starting and the catch-up
// that a register access performs in the middle of a run slice.
#include "bus/timers.h"
#include "io_test_support.h"
#include "support/test_names.h"

namespace {

constexpr u32 kIf = 0x202;

u16 TimerCounter(u32 timer) {
    return StoredIo(0x100 + 4 * timer);
}
void StartTimer(u32 timer, u16 reload, u16 control) {
    WriteIo(0x100 + 4 * timer, reload);
    WriteIo(0x102 + 4 * timer, control);
}

// Steps the timers the way the run loop does at its timer events, counting cycles, and
// returns the cycle of every overflow that raised the given IF bit.
std::vector<u32> OverflowCycles(u16 ifBit, u32 cycles) {
    std::vector<u32> at;
    u32 now = 0;
    while (true) {
        i32 interval = NextTimerEvent();
        if (now + static_cast<u32>(interval) > cycles) {
            break;
        }
        AdvanceTimers(interval);
        now += static_cast<u32>(interval);
        if (Machine.IoRegisters[kIf] & ifBit) {
            at.push_back(now);
            Machine.IoRegisters[kIf] &= static_cast<u8>(~ifBit);
        }
    }
    return at;
}

struct PeriodCase {
    const char* name;
    u16 reload;
    u16 prescaler;
    u32 period;
};

class TimerPeriods : public IoMachine, public ::testing::WithParamInterface<PeriodCase> {};

TEST_P(TimerPeriods, OverflowEveryPeriodFromTheStart) {
    const PeriodCase& c = GetParam();
    StartTimer(0, c.reload, static_cast<u16>(0xC0 | c.prescaler));
    std::vector<u32> at = OverflowCycles(0x08, 5 * c.period);
    ASSERT_EQ(at.size(), 5u);
    for (u32 i = 0; i < at.size(); ++i) {
        EXPECT_EQ(at[i], (i + 1) * c.period);
    }
    EXPECT_EQ(TimerCounter(0), c.reload);
}

INSTANTIATE_TEST_SUITE_P(Timers, TimerPeriods,
                         ::testing::Values(PeriodCase{"prescaler 1", 0xFF00, 0, 256},
                                           PeriodCase{"prescaler 64", 0xFFF0, 1, 16 * 64},
                                           PeriodCase{"prescaler 256", 0xFFFE, 2, 2 * 256},
                                           PeriodCase{"prescaler 1024", 0xFFFF, 3, 1024},
                                           PeriodCase{"full range", 0x0000, 0, 0x10000}),
                         NameOfCase());

TEST_F(IoMachine, TimerIrqBitIsSetEvenWhenInterruptsAreDisabled) {
    WriteIo(0x200, 0);
    WriteIo(0x208, 0);
    StartTimer(2, 0xFFF0, 0xC0);
    AdvanceTimers(NextTimerEvent());
    EXPECT_EQ(ReadIo(kIf), 0x20);
}

TEST_F(IoMachine, NoIrqBitWithoutTheTimersIrqEnable) {
    StartTimer(0, 0xFFF0, 0x80);
    AdvanceTimers(NextTimerEvent());
    EXPECT_EQ(ReadIo(kIf), 0);
    EXPECT_EQ(TimerCounter(0), 0xFFF0);
}

TEST_F(IoMachine, CountUpChainFollowsItsPredecessor) {
    StartTimer(0, 0xFF00, 0x80);
    StartTimer(1, 0xFFFF, 0xC4); // overflows on every overflow of timer 0
    StartTimer(2, 0xFFFD, 0x84); // every third overflow of timer 1
    std::vector<u32> timer1 = OverflowCycles(0x10, 6 * 256);
    EXPECT_EQ(timer1, (std::vector<u32>{256, 512, 768, 1024, 1280, 1536}));
    EXPECT_EQ(TimerCounter(2), 0xFFFD);
    // Count-up timers schedule no events of their own.
    EXPECT_EQ(NextTimerEvent(), 256);
}

TEST_F(IoMachine, CountUpBitIsIgnoredForTimerZero) {
    StartTimer(0, 0xFFF0, 0x84);
    EXPECT_EQ(NextTimerEvent(), 16);
    AdvanceTimers(10);
    EXPECT_EQ(TimerCounter(0), 0xFFFA);
}

TEST_F(IoMachine, StoppedTimerBreaksTheChain) {
    StartTimer(0, 0xFFFF, 0x80);
    StartTimer(1, 0xFFF0, 0x00); // stopped
    StartTimer(2, 0x0000, 0x84);
    AdvanceTimers(5);
    EXPECT_EQ(TimerCounter(2), 0);
}

TEST_F(IoMachine, LongAdvanceCountsEveryOverflow) {
    StartTimer(0, 0xFF00, 0x80);
    StartTimer(1, 0x0000, 0x84);
    AdvanceTimers(10 * 256 + 5);
    EXPECT_EQ(TimerCounter(0), 0xFF05);
    EXPECT_EQ(TimerCounter(1), 10);
}

TEST_F(IoMachine, StartingATimerShowsTheReloadValueAndSchedulesFromIt) {
    Machine.IoRegisters[0x104] = 0x34; // a stale counter from before
    StartTimer(1, 0xFFC0, 0x80);
    EXPECT_EQ(TimerCounter(1), 0xFFC0);
    EXPECT_EQ(NextTimerEvent(), 0x40);
    EXPECT_EQ(Machine.TimerInterval, 0x40);
    // Writing the reload again changes only what the next overflow loads.
    WriteIo(0x104, 0x1234);
    EXPECT_EQ(TimerCounter(1), 0xFFC0);
    EXPECT_EQ(Machine.TimerReload[1], 0x1234);
}

TEST_F(IoMachine, StoppingKeepsTheCounterAndRestartingReloads) {
    StartTimer(0, 0xFF00, 0x80);
    AdvanceTimers(0x20);
    WriteIo(0x102, 0x00);
    EXPECT_EQ(TimerCounter(0), 0xFF20);
    EXPECT_EQ(NextTimerEvent(), kNoTimerEvent);
    WriteIo(0x102, 0x80);
    EXPECT_EQ(TimerCounter(0), 0xFF00);
}

TEST_F(IoMachine, NewPrescalerOnARunningTimerKeepsItsCount) {
    StartTimer(0, 0xFF00, 0x83);
    AdvanceTimers(5 * 1024 + 100);
    ASSERT_EQ(TimerCounter(0), 0xFF05);
    WriteIo(0x102, 0x80);
    EXPECT_EQ(TimerCounter(0), 0xFF05);
    EXPECT_EQ(NextTimerEvent(), 0xFB);
}

TEST_F(IoMachine, ByteWriteToCounterSetsReloadFromTheVisibleCounter) {
    StartTimer(0, 0xAB00, 0x80);
    IoWrite8(kIoBase + 0x100, 0x42);
    EXPECT_EQ(Machine.TimerReload[0], 0xAB42);
    IoWrite8(kIoBase + 0x101, 0x17);
    EXPECT_EQ(Machine.TimerReload[0], 0x1700);
}

TEST_F(IoMachine, CounterReadInASliceCountsTheCyclesRunSoFar) {
    StartTimer(0, 0x0000, 0x80);
    Machine.TimerInterval = Machine.TimerCountdown = NextTimerEvent();
    BeginSlice(500);
    Machine.SliceCounter -= 120; // instructions executed before the access
    EXPECT_EQ(ReadIo(0x100), 120);
    EXPECT_LT(Machine.SliceCounter, -0x10000000); // the slice ends after this instruction

    // A second access later in the same slice counts only what ran since the first.
    Machine.SliceCounter -= 30;
    EXPECT_EQ(ReadIo(0x100), 150);
    EXPECT_EQ(Machine.SliceCounter, 500 - 150 - kTimerMarker); // the marker is applied once

    // The slice ends with 10 more cycles; ordinary accounting keeps the countdown exact.
    Machine.SliceCounter -= 10;
    Machine.TimerCountdown -= SliceCyclesRun();
    EXPECT_EQ(Machine.TimerCountdown, 0x10000 - 160);
    EXPECT_EQ(Machine.TimerInterval - Machine.TimerCountdown, 10);
}

TEST_F(IoMachine, ControlReadsNeitherCatchUpNorEndTheSlice) {
    StartTimer(0, 0x0000, 0x80);
    Machine.TimerInterval = Machine.TimerCountdown = NextTimerEvent();
    BeginSlice(500);
    Machine.SliceCounter -= 100;
    EXPECT_EQ(ReadIo(0x102), 0x80);
    EXPECT_EQ(Machine.SliceCounter, 400);
    EXPECT_EQ(TimerCounter(0), 0);
}

TEST_F(IoMachine, TimerWriteCatchesUpBeforeStartingAnother) {
    StartTimer(0, 0x0000, 0x80);
    Machine.TimerInterval = Machine.TimerCountdown = NextTimerEvent();
    BeginSlice(300);
    Machine.SliceCounter -= 200;
    StartTimer(1, 0xFFF0, 0x80);
    EXPECT_EQ(TimerCounter(0), 200);
    EXPECT_EQ(Machine.TimerInterval, 16);
    // 16 cycles to go, counted from this point of the slice.
    EXPECT_EQ(Machine.TimerCountdown - SliceCyclesRun(), 16);
}

TEST_F(IoMachine, NoTimerRunningMeansNoEvent) {
    EXPECT_EQ(NextTimerEvent(), kNoTimerEvent);
    WriteIo(0x100, 0x1234); // a reload write alone schedules nothing
    EXPECT_EQ(Machine.TimerInterval, kNoTimerEvent);
    EXPECT_EQ(Machine.TimerCountdown, kNoTimerEvent);
}

} // namespace
