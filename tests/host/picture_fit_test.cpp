// The picture keeps its 3:2 shape in any area, centred between black bars, and takes whole
// multiples when integer scaling is on.
#include "host_common/picture_fit.h"

#include <gtest/gtest.h>

namespace {

struct FitCase {
    int width, height;
    bool integer;
    PictureRect expected;
};

TEST(PictureFit, KeepsTheShapeAtOddSizes) {
    const FitCase cases[] = {
        {480, 320, false, {0, 0, 480, 320}},    // the default window: exactly twice
        {500, 500, false, {0, 83, 500, 333}},   // bars above and below
        {1001, 333, false, {250, 0, 500, 333}}, // bars left and right
        {1001, 333, true, {260, 6, 480, 320}},  // whole multiple 2, centred
        {737, 600, true, {8, 60, 720, 480}},    // multiple 3
        {239, 161, true, {0, 1, 239, 159}},     // smaller than the picture: plain fit
        {1920, 1080, true, {240, 60, 1440, 960}},
        {1920, 1080, false, {150, 0, 1620, 1080}},
        {0, 0, false, {0, 0, 0, 0}},
    };
    for (const FitCase& c : cases) {
        PictureRect r = FitPicture(c.width, c.height, c.integer);
        EXPECT_EQ(r.x, c.expected.x) << c.width << "x" << c.height << " " << c.integer;
        EXPECT_EQ(r.y, c.expected.y) << c.width << "x" << c.height << " " << c.integer;
        EXPECT_EQ(r.width, c.expected.width) << c.width << "x" << c.height << " " << c.integer;
        EXPECT_EQ(r.height, c.expected.height) << c.width << "x" << c.height << " " << c.integer;
    }
}

} // namespace
