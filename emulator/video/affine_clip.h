// The run of pixels of a rotation/scaling line that samples inside its texture. The line's
// positions are linear in the pixel, so each edge of the texture bounds the run by a
// quotient; the quotients are found by multiplying with a reciprocal of the step that is
// kept while the step stays, as it does over most lines and frames.
#pragma once

#include "core/types.h"

namespace video {

// floor(a / g) for 0 <= a < 2^24 and a step size 1 <= g <= 2^15, as a * m >> 39 with
// m = ceil(2^39 / g): m overshoots 2^39 / g by e / g with e < g, which adds less than
// a * e / (g * 2^39) < 1 / g to a / g, too little to reach the next integer.
class StepDivisor {
public:
    u64 Quotient(u64 a) const { return (a * m_) >> 39; }
    // Takes step size g (0 to 2^15); divides only when it changed.
    void Set(i64 g) {
        if (g != g_) {
            g_ = g;
            m_ = g == 0 ? 0 : ((u64{1} << 39) + static_cast<u64>(g) - 1) / static_cast<u64>(g);
        }
    }
    i64 Size() const { return g_; }

private:
    i64 g_ = 0;
    u64 m_ = 0;
};

// Pixels [first, end) of the line, first >= end when none.
struct PixelRun {
    u32 first, end;
};

namespace detail {

// The pixels i in [0, 256] bounded by one axis whose position p + i * step must lie in
// [0, limit): with g = |step|, enter + i * g >= 0 from pixel first on and
// leave - i * g >= 0 before pixel end.
inline PixelRun AxisRun(i64 p, i64 step, i64 limit, StepDivisor& divisor) {
    i64 enter = step >= 0 ? p : limit - 1 - p, leave = step >= 0 ? limit - 1 - p : p;
    divisor.Set(step >= 0 ? step : -step);
    i64 g = divisor.Size();
    if (g == 0) {
        return {enter < 0 ? 256u : 0u, leave < 0 ? 0u : 256u};
    }
    // Clamped to 256 steps: the quotients that matter stay below 2^24.
    i64 behind = enter < 0 ? -enter : 0, ahead = leave;
    behind = behind < 256 * g ? behind : 256 * g;
    ahead = ahead < 256 * g ? ahead : 256 * g;
    u32 first = static_cast<u32>(divisor.Quotient(static_cast<u64>(behind + g - 1)));
    u32 end = ahead < 0 ? 0 : static_cast<u32>(divisor.Quotient(static_cast<u64>(ahead))) + 1;
    return {first, end};
}

} // namespace detail

// The pixels i in [0, width) whose position (x + i * pa, y + i * pc) lies inside the
// limitX x limitY texture (in 8.8 fixed point); width <= 256, and the positions must not
// wrap (|x|, |y| < 2^30). divisors hold the reciprocals of the last steps along x and y.
inline PixelRun InsideRun(i32 x, i32 y, i32 pa, i32 pc, i64 limitX, i64 limitY, u32 width,
                          StepDivisor (&divisors)[2]) {
    PixelRun rx = detail::AxisRun(x, pa, limitX, divisors[0]);
    PixelRun ry = detail::AxisRun(y, pc, limitY, divisors[1]);
    u32 first = rx.first > ry.first ? rx.first : ry.first;
    u32 end = rx.end < ry.end ? rx.end : ry.end;
    return {first < width ? first : width, end < width ? end : width};
}

// A square texture of limit x limit.
inline PixelRun InsideRun(i32 x, i32 y, i32 pa, i32 pc, i64 limit, u32 width, StepDivisor (&divisors)[2]) {
    return InsideRun(x, y, pa, pc, limit, limit, width, divisors);
}

} // namespace video
