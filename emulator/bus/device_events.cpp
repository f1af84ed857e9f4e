// The schedule of device events, and its catch-up around register accesses in the middle of a
// slice.
#include "bus/device_events.h"

#include <algorithm>

namespace {

// Cycles executed so far in the current run slice, its end markers left out.
i32 SliceCyclesSoFar() {
    return std::max(Machine.SliceLength - SliceCounterWithoutMarkers(), 0);
}

} // namespace

// The cycles since the devices were last advanced are TimerInterval - TimerCountdown
// (counted at slice ends) plus those of the running slice up to this access.
void CatchUpDevices() {
    if (Machine.TimerInterval == kNoTimerEvent) {
        return;
    }
    AdvanceDevices(Machine.TimerInterval - Machine.TimerCountdown + SliceCyclesSoFar());
}

// TimerCountdown is set ahead by the cycles already run in this slice, so that the slice
// end, which takes all of the slice's cycles off it, leaves exactly the part after the access.
void RescheduleDevices(i32 markerThreshold) {
    i32 next = NextDeviceEvent();
    Machine.TimerInterval = next;
    Machine.TimerCountdown = next == kNoTimerEvent ? next : next + SliceCyclesSoFar();
    if (Machine.SliceCounter > markerThreshold) {
        Machine.SliceCounter -= kTimerMarker;
    }
}
