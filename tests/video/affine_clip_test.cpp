// The clipped run of a rotation/scaling line against the run solved by division: every step
// (negative, zero, positive) over reference points at and next to the texture's edges and
// the far ends of the non-wrapping range, and random lines on both axes.
#include "video/affine_clip.h"

#include "video_scene.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

constexpr u32 kWidth = 240;
constexpr i64 kLimits[] = {128 * 256, 256 * 256, 512 * 256, 1024 * 256};
constexpr i32 kFar = (1 << 30) - 1; // the largest position the run is asked for

// Floor of a / b for b > 0.
i64 FloorDiv(i64 a, i64 b) {
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

// The pixels i whose position p + i * step lies in [0, limit), solved for i by division.
void DividedRange(i64 p, i64 step, i64 limit, i64& first, i64& end) {
    if (step == 0) {
        first = 0;
        end = p >= 0 && p < limit ? kWidth : 0;
    } else if (step > 0) {
        first = FloorDiv(-p + step - 1, step);
        end = FloorDiv(limit - 1 - p, step) + 1;
    } else {
        first = FloorDiv(p - limit, -step) + 1;
        end = FloorDiv(p, -step) + 1;
    }
}

// Whether the runs agree: the same pixels, or none on both sides.
::testing::AssertionResult SameRun(i32 x, i32 y, i32 pa, i32 pc, i64 limit) {
    i64 fx, ex, fy, ey;
    DividedRange(x, pa, limit, fx, ex);
    DividedRange(y, pc, limit, fy, ey);
    i64 first = std::max<i64>({fx, fy, 0}), end = std::min<i64>({ex, ey, kWidth});
    // Fresh reciprocals and ones kept from the previous line, whatever it was.
    static video::StepDivisor kept[2];
    video::StepDivisor fresh[2];
    video::PixelRun run = video::InsideRun(x, y, pa, pc, limit, kWidth, (x & 1) ? kept : fresh);
    bool empty = first >= end, runEmpty = run.first >= run.end;
    if (empty ? runEmpty : !runEmpty && run.first == first && run.end == end) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "x=" << x << " y=" << y << " pa=" << pa << " pc=" << pc << " limit=" << limit << ": ["
           << run.first << ", " << run.end << ") for [" << first << ", " << end << ")";
}

// Reference points along one axis that put an edge of the texture at pixel i of a line with
// this step: on it and one 8.8 unit to either side, for edges at 0 and at limit.
void EdgePoints(i64 step, i64 limit, i64 i, i32 (&out)[6]) {
    for (u32 k = 0; k < 6; ++k) {
        i64 p = (k < 3 ? 0 : limit) - i * step + static_cast<i64>(k % 3) - 1;
        out[k] = static_cast<i32>(std::clamp<i64>(p, -kFar, kFar));
    }
}

TEST(AffineClip, EveryStepAgreesWithDivision) {
    const i32 fixedPoints[] = {0,     -1,      1,          255,  -256,  127 * 256 + 255, 128 * 256,  1000,
                               -1000, 1 << 20, -(1 << 20), kFar, -kFar, kFar - 100,      -kFar + 100};
    for (i64 limit : kLimits) {
        const i32 insideY = static_cast<i32>(limit / 2);
        for (i32 step = -32768; step <= 32767; ++step) {
            for (i32 p : fixedPoints) {
                // The line along x with y held inside, and the same along y.
                ASSERT_TRUE(SameRun(p, insideY, step, 0, limit));
                ASSERT_TRUE(SameRun(insideY, p, 0, step, limit));
            }
            for (i64 i : {i64{0}, i64{1}, i64{7}, i64{119}, i64{238}, i64{239}, i64{240}, i64{255}}) {
                i32 points[6];
                EdgePoints(step, limit, i, points);
                for (i32 p : points) {
                    ASSERT_TRUE(SameRun(p, insideY, step, 0, limit));
                    ASSERT_TRUE(SameRun(insideY, p, 0, step, limit));
                }
            }
        }
    }
}

TEST(AffineClip, RandomLinesAgreeWithDivision) {
    scene::Random random{0xC11Bu};
    for (u32 n = 0; n < 2000000; ++n) {
        i64 limit = kLimits[random.Next() % 4];
        i32 steps[2], points[2];
        for (u32 axis = 0; axis < 2; ++axis) {
            u32 kind = random.Next() % 8;
            steps[axis] = kind == 0 ? 0 : static_cast<i16>(random.Next());
            if (kind == 1) {
                steps[axis] = static_cast<i32>(random.Next() % 512) - 256; // near the identity
            }
            i32 edges[6];
            EdgePoints(steps[axis], limit, random.Next() % 300, edges);
            u32 where = random.Next() % 4;
            points[axis] = where < 2 ? edges[random.Next() % 6]
                           : where < 3
                               ? static_cast<i32>(random.Next() % (2u * kFar + 1)) - kFar
                               : static_cast<i32>(random.Next() % (3 * limit)) - static_cast<i32>(limit);
        }
        ASSERT_TRUE(SameRun(points[0], points[1], steps[0], steps[1], limit));
    }
}

} // namespace
