// Where the 240x160 picture goes in an area of any size: as large as fits with its 3:2 shape
// kept (black bars around it), or at the largest whole multiple that fits.
#pragma once

struct PictureRect {
    int x, y, width, height;
};

// An area smaller than the picture itself takes the plain fit, integer or not.
PictureRect FitPicture(int areaWidth, int areaHeight, bool integerScaling);
