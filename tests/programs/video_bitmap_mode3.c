// Golden scene of mode 3: the 240 x 160 test picture rotated by 20 degrees and shown at 0.8
// of its size about the screen's centre, with the sprites, windows and blending of
// bitmap_direct_scene.h.
#include "bitmap_direct_scene.h"

void test_main(void);

void test_main(void) {
    IO16(0x00) = 0x0080; // forced blank while drawing
    PutDirectPicture(VRAM16, 240, 160);
    RotateBg2AboutCentre(241, 88, 320, 120, 80);
    ShowDirectScene(3);
    for (;;) {
    }
}
