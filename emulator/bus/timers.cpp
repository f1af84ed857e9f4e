// Timers advance in bulk: the run loop calls AdvanceTimers at the computed overflow points,
// and a timer register access catches them up to the cycle of the access in between (see
// device_events.h).
#include "bus/timers.h"

#include "audio/sound.h"
#include "bus/device_events.h"
#include "bus/interrupts.h"
#include "bus/io_register_table.h"

#include <algorithm>

using namespace io;

namespace {

constexpr u32 PrescaleShift[4] = {0, 6, 8, 10};
// A FIFO holds 32 samples and cannot be refilled inside one advance, so further
// overflows in the same advance have nothing left to play.
constexpr u64 kMaxFifoFeedsPerAdvance = 32;

constexpr u32 CounterOffset(u32 timer) {
    return 0x100 + 4 * timer;
}
constexpr u32 ControlOffset(u32 timer) {
    return 0x102 + 4 * timer;
}
u8 Control(u32 timer) {
    return Machine.IoRegisters[ControlOffset(timer)];
}
bool IsRunning(u8 control) {
    return control & 0x80;
}
bool IsCountUp(u32 timer, u8 control) {
    return timer != 0 && (control & 0x04);
}
u32 Shift(u8 control) {
    return PrescaleShift[control & 3];
}

u16 ReadCounter(u32 offset) {
    CatchUpDevices();
    RescheduleDevices(kReadMarkerThreshold);
    return Stored16(offset);
}

u16 ReadControl(u32 offset) {
    return Machine.IoRegisters[offset] & 0xC7;
}

template <u32 Timer> void WriteReload(u32, u16 value) {
    CatchUpDevices();
    Machine.TimerReload[Timer] = value;
    RescheduleDevices(kWriteMarkerThreshold);
}

template <u32 Timer> void WriteControl(u32 offset, u16 value) {
    CatchUpDevices();
    u8 control = value & 0xC7;
    u8 old = Control(Timer);
    u32 shift = Shift(control);
    if (IsRunning(control) && !IsRunning(old)) {
        // The counter shows the reload value from the start on.
        Machine.TimerAccum[Timer] = static_cast<u32>(Machine.TimerReload[Timer]) << shift;
        Store16(CounterOffset(Timer), Machine.TimerReload[Timer]);
    } else if (IsRunning(control) && shift != Shift(old)) {
        // A new prescaler on a running timer keeps the count, not the raw cycles.
        Machine.TimerAccum[Timer] = static_cast<u32>(Stored16(CounterOffset(Timer))) << shift;
    }
    Store16(offset, control);
    RescheduleDevices(kWriteMarkerThreshold);
}

template <u32 Timer>
constexpr IoRegisterSpan kTimer[] = {
    {CounterOffset(Timer), CounterOffset(Timer), ReadCounter, WriteReload<Timer>},
    {ControlOffset(Timer), ControlOffset(Timer), ReadControl, WriteControl<Timer>},
};

constexpr IoRegisterSpan kTimerRegisters[] = {kTimer<0>[0], kTimer<0>[1], kTimer<1>[0], kTimer<1>[1],
                                              kTimer<2>[0], kTimer<2>[1], kTimer<3>[0], kTimer<3>[1]};

// Adds the timer's input (cycles, or predecessor overflows for count-up) and returns the
// number of overflows, each of which restarts the count from the reload value.
u64 StepTimer(u32 timer, u8 control, u64 input) {
    u32 shift = Shift(control);
    u64 accum = Machine.TimerAccum[timer] + input;
    u64 wrap = u64{1} << (16 + shift);
    u64 overflows = 0;
    if (accum >= wrap) {
        u64 period = u64{0x10000u - Machine.TimerReload[timer]} << shift;
        u64 past = accum - wrap;
        overflows = 1 + past / period;
        accum = (u64{Machine.TimerReload[timer]} << shift) + past % period;
    }
    Machine.TimerAccum[timer] = static_cast<u32>(accum);
    Store16(CounterOffset(timer), static_cast<u16>(accum >> shift));
    return overflows;
}

} // namespace

i32 NextTimerEvent() {
    i32 next = kNoTimerEvent;
    for (u32 timer = 0; timer < 4; ++timer) {
        u8 control = Control(timer);
        if (!IsRunning(control) || IsCountUp(timer, control)) {
            continue;
        }
        i32 distance = static_cast<i32>((0x10000u - Stored16(CounterOffset(timer))) << Shift(control));
        next = std::min(next, distance);
    }
    return next;
}

void AdvanceTimers(i32 cycles) {
    u64 elapsed = static_cast<u64>(std::max(cycles, 0));
    u64 carried = 0; // overflows of the previous timer in this advance
    for (u32 timer = 0; timer < 4; ++timer) {
        u8 control = Control(timer);
        if (!IsRunning(control)) {
            carried = 0;
            continue;
        }
        u64 input = IsCountUp(timer, control) ? carried << Shift(control) : elapsed;
        carried = StepTimer(timer, control, input);
        if (carried == 0) {
            continue;
        }
        if (control & 0x40) {
            RaiseIrq(static_cast<u16>(1u << (3 + timer)));
        }
        if (timer < 2) {
            for (u64 feed = std::min(carried, kMaxFifoFeedsPerAdvance); feed > 0; --feed) {
                FifoTimerOverflow(timer);
            }
        }
    }
}

std::span<const IoRegisterSpan> TimerRegisterSpans() {
    return kTimerRegisters;
}
