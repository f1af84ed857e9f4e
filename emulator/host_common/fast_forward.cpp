// All times are milliseconds of the host's steady clock, compared as unsigned differences so
// that the clock may wrap.
#include "host_common/fast_forward.h"

namespace {
constexpr u32 kShownIntervalMs = 1000 / 60;
constexpr u32 kRateIntervalMs = 1000;
} // namespace

void FastForwardPacer::Start(u32 now, u32 limitMultiple) {
    start = now;
    limit = limitMultiple;
    frames = 0;
    drawnAny = false;
    rateStart = now;
    rateFrames = 0;
}

bool FastForwardPacer::DrawNext(u32 now) {
    ++frames;
    ++rateFrames;
    if (drawnAny && now - lastDrawn < kShownIntervalMs) {
        return false;
    }
    drawnAny = true;
    lastDrawn = now;
    return true;
}

bool FastForwardPacer::AheadOfLimit(u32 now) const {
    if (limit == 0) {
        return false;
    }
    // Frame n of the run is due at n / (60 * limit) seconds.
    u64 due = static_cast<u64>(frames) * 1000 / (60 * static_cast<u64>(limit));
    return now - start < due;
}

bool FastForwardPacer::RateDue(u32 now, u32& rate) {
    u32 elapsed = now - rateStart;
    if (elapsed < kRateIntervalMs) {
        return false;
    }
    rate = static_cast<u32>(static_cast<u64>(rateFrames) * 1000 / elapsed);
    rateStart = now;
    rateFrames = 0;
    return true;
}
