// Golden scene of mode 5: the 160 x 128 test picture on page 1 (page 0 stays black) rotated by
// -25 degrees and shown at 1.2 times its size about the screen's centre, with the sprites,
// windows and blending of bitmap_direct_scene.h.
#include "bitmap_direct_scene.h"

void test_main(void);

void test_main(void) {
    IO16(0x00) = 0x0080; // forced blank while drawing
    PutDirectPicture(VRAM16 + 0xA000 / 2, 160, 128);
    RotateBg2AboutCentre(232, -108, 213, 80, 64);
    ShowDirectScene(0x15); // mode 5, page 1
    for (;;) {
    }
}
