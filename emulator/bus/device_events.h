// The device events the run loop cuts its slices at: timer overflows and the end of a serial
// transfer. Devices change nothing between them, which idle-loop skipping relies on.
#pragma once

#include "core/types.h"

// Cycles to the next device event; 0x7FFFFFFF when none is scheduled.
i32 NextDeviceEvent();
// Advances the running timers and a running serial transfer by the given cycles.
void AdvanceDevices(i32 cycles);

// SliceCounter thresholds above which a register access may still add its end-of-slice marker.
constexpr i32 kReadMarkerThreshold = -0x10000000;
constexpr i32 kWriteMarkerThreshold = -0x20000000;

// For register accesses that read or change the schedule: brings the devices up to the cycle
// of the access, then (after the change) computes the next event again and ends the slice after
// the instruction.
void CatchUpDevices();
void RescheduleDevices(i32 markerThreshold);
