// Timers. Not counting yet.
#include "bus/timers.h"

i32 NextTimerEvent() { return 0x7FFFFFFF; }
void AdvanceTimers(i32) {}
