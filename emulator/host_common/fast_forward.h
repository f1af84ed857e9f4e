// Fast-forward pacing: frames run unpaced up to a limit, one frame in each 1/60 s of real
// time is drawn, and the title shows the real rate once a second.
#pragma once

#include "core/types.h"

class FastForwardPacer {
public:
    // Limit in multiples of 60 frames per second; 0 runs as fast as the machine can.
    void Start(u32 now, u32 limit);
    // Before a frame: whether it is drawn (the first, then one per 1/60 s).
    bool DrawNext(u32 now);
    // After a frame: true while the run is ahead of the limit and should wait 1 ms.
    bool AheadOfLimit(u32 now) const;
    // After a frame: true once a second, with the frames emulated per second since.
    bool RateDue(u32 now, u32& rate);

private:
    u32 start = 0;
    u32 limit = 0;
    u32 frames = 0; // emulated since Start
    u32 lastDrawn = 0;
    bool drawnAny = false;
    u32 rateStart = 0;
    u32 rateFrames = 0;
};
