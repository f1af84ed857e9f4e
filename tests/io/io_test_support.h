// Shared fixture of the I/O suite: a started machine on the idle program, register
// access by offset, and run-slice set-up for timer and DMA tests.
#pragma once

#include "bus/io_registers.h"
#include "core/machine_state.h"
#include "support/machine_fixture.h"

#include <gtest/gtest.h>

constexpr u32 kIoBase = 0x04000000;

inline u16 ReadIo(u32 offset) {
    return IoRead16(kIoBase + offset);
}
inline void WriteIo(u32 offset, u16 value) {
    IoWrite16(kIoBase + offset, value);
}
// The raw stored halfword, without the read path.
inline u16 StoredIo(u32 offset) {
    return static_cast<u16>(Machine.IoRegisters[offset] | Machine.IoRegisters[offset + 1] << 8);
}

class IoMachine : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(StartMachine(TestProgram("idle_loop")), 0u); }
    void TearDown() override { StopMachine(); }

    // As the run loop leaves things at the start of a slice of the given length.
    static void BeginSlice(i32 length) {
        Machine.SliceLength = length;
        Machine.SliceCounter = length;
    }
    // Cycles run in the slice so far, with the end markers taken off as the run loop does.
    static i32 SliceCyclesRun() {
        i32 counter = Machine.SliceCounter;
        if (counter < -0x30000000) {
            counter += kDmaMarker;
        }
        if (counter < -0x10000000) {
            counter += kTimerMarker;
        }
        return Machine.SliceLength - counter;
    }
};
