/*
 * Centres inside an area either the largest 3:2 rectangle, or the largest whole multiple of
 * 240x160 when asked for and when one fits; negative sizes count as zero.
 */
#include "host_common/picture_fit.h"

#include <algorithm>

namespace {
constexpr int kWidth = 240;
constexpr int kHeight = 160;
} // namespace

PictureRect FitPicture(int areaWidth, int areaHeight, bool integerScaling) {
    areaWidth = std::max(areaWidth, 0);
    areaHeight = std::max(areaHeight, 0);
    int width = 0;
    int height = 0;
    int multiple = std::min(areaWidth / kWidth, areaHeight / kHeight);
    // Example: 800x600 holds three whole multiples, giving 720x480 at (40, 60). Without integer
    // scaling the width decides, giving 800x533 at (0, 33).
    if (integerScaling && multiple >= 1) {
        width = kWidth * multiple;
        height = kHeight * multiple;
    } else if (areaWidth * kHeight <= areaHeight * kWidth) {
        // The width decides; the height follows at 3:2, rounded to the nearest pixel.
        width = areaWidth;
        height = (areaWidth * kHeight * 2 + kWidth) / (2 * kWidth);
    } else {
        height = areaHeight;
        width = (areaHeight * kWidth * 2 + kHeight) / (2 * kHeight);
    }
    return {(areaWidth - width) / 2, (areaHeight - height) / 2, width, height};
}
