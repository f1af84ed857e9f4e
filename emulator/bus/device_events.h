// The device events the run loop cuts its slices at: timer overflows and the end of a serial
// transfer. Devices change nothing between them, which idle-loop skipping relies on.
#pragma once

#include "bus/serial.h"
#include "bus/timers.h"
#include "core/machine_state.h"

// Cycles to the next device event; 0x7FFFFFFF when none is scheduled.
inline i32 NextDeviceEvent() {
    const i32 timers = NextTimerEvent();
    const i32 serial = Machine.Io.SerialCycles;
    return serial > 0 && serial < timers ? serial : timers;
}

// Advances the running timers and a serial transfer being clocked by the given cycles.
inline void AdvanceDevices(i32 cycles) {
    AdvanceTimers(cycles);
    if (Machine.Io.SerialCycles > 0) {
        AdvanceSerial(cycles);
    }
}

// SliceCounter thresholds above which a register access may still add its end-of-slice marker.
constexpr i32 kReadMarkerThreshold = -0x10000000;
constexpr i32 kWriteMarkerThreshold = -0x20000000;

// For register accesses that read or change the schedule: brings the devices up to the cycle
// of the access, then (after the change) computes the next event again and ends the slice after
// the instruction.
void CatchUpDevices();
void RescheduleDevices(i32 markerThreshold);
