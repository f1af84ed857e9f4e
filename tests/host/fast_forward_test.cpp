// Fast-forward pacing: one frame drawn per 1/60 s, the limit, and the real rate once a second.
#include "host_common/fast_forward.h"

#include <gtest/gtest.h>

namespace {

TEST(FastForward, DrawsOneFramePerSixtiethOfASecond) {
    FastForwardPacer pacer;
    pacer.Start(1000, 0);
    u32 drawn = 0;
    // 600 frames in 1 s of clock (0.6 frames per ms... one frame every 5/3 ms): 10x speed.
    for (u32 frame = 0; frame < 600; ++frame) {
        u32 now = 1000 + frame * 5 / 3;
        drawn += pacer.DrawNext(now) ? 1 : 0;
        EXPECT_FALSE(pacer.AheadOfLimit(now)) << "no limit";
    }
    EXPECT_NEAR(drawn, 60u, 2u);
}

TEST(FastForward, LimitHoldsTheRateAtItsMultiple) {
    struct Case {
        u32 limit;
        u32 frames;
        u32 now;
        bool ahead;
    };
    for (Case c : {Case{2, 120, 990, true}, Case{2, 120, 1000, false}, Case{4, 240, 500, true},
                   Case{4, 240, 1000, false}, Case{0, 100000, 1, false}}) {
        FastForwardPacer pacer;
        pacer.Start(0xFFFFFF00u, c.limit); // the clock wraps during the run
        for (u32 i = 0; i < c.frames; ++i) {
            pacer.DrawNext(0xFFFFFF00u);
        }
        EXPECT_EQ(pacer.AheadOfLimit(0xFFFFFF00u + c.now), c.ahead) << c.limit << " at " << c.now;
    }
}

TEST(FastForward, ReportsTheRealRateOnceASecond) {
    FastForwardPacer pacer;
    pacer.Start(0, 0);
    u32 rate = 0;
    for (u32 frame = 0; frame < 250; ++frame) {
        pacer.DrawNext(frame * 4);
        EXPECT_FALSE(pacer.RateDue(frame * 4, rate));
    }
    ASSERT_TRUE(pacer.RateDue(1000, rate));
    EXPECT_EQ(rate, 250u);
    EXPECT_FALSE(pacer.RateDue(1001, rate));
}

} // namespace
