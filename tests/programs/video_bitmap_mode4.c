// Golden scene of mode 4: frame 1 holds rings of palette colours in a checkerboard of 20-pixel
// squares whose every third diagonal is index 0 (transparent), in a white frame; frame 0 is one
// flat colour. BG2 is rotated by 30 degrees, shown at 0.9 of its size and drawn in 4 x 4
// mosaic blocks; a disc sprite behind it (priority 1 to BG2's 0) shows through the transparent
// squares, and the dark blue backdrop around the bitmap.
#include "bitmap_scene.h"

void test_main(void);

void test_main(void) {
    IO16(0x00) = 0x0080; // forced blank while drawing
    BG_PALETTE[0] = RGB(4, 6, 16);
    for (u32 i = 1; i < 16; ++i) {
        BG_PALETTE[i] = RGB(31 - 2 * i, i * 2, 10 + i);
    }
    BG_PALETTE[16] = RGB(31, 31, 31);
    volatile u16* frame0 = VRAM16;
    volatile u16* frame1 = VRAM16 + 0xA000 / 2;
    // Counters instead of divisions: the square's column and row, and the ring's colour.
    u8 colourOfRing[128];
    for (u32 ring = 0, colour = 1; ring < 128; ++ring, colour = colour == 15 ? 1 : colour + 1) {
        colourOfRing[ring] = (u8)colour;
    }
    for (u32 y = 0, row = 0, rowLeft = 20; y < 160; ++y) {
        for (u32 x = 0, diagonal = row % 3, columnLeft = 20; x < 240; ++x) {
            i32 dx = (i32)x - 120, dy = (i32)y - 80;
            u32 index = diagonal == 0 ? 0 : colourOfRing[(u32)(dx * dx + dy * dy) >> 8];
            if (x < 2 || y < 2 || x >= 238 || y >= 158) {
                index = 16;
            }
            volatile u16* pair = &frame1[(y * 240 + x) / 2];
            *pair = (u16)((x & 1) ? (*pair & 0x00FF) | index << 8 : index);
            if (--columnLeft == 0) {
                columnLeft = 20;
                diagonal = diagonal == 2 ? 0 : diagonal + 1;
            }
        }
        if (--rowLeft == 0) {
            rowLeft = 20;
            ++row;
        }
    }
    for (u32 i = 0; i < 240 * 160 / 2; ++i) {
        frame0[i] = 0x0505;
    }
    OBJ_PALETTE[1] = RGB(31, 16, 0);
    OBJ_PALETTE[2] = RGB(31, 31, 31);
    HideSprites();
    PutDiscSprite(512, 64);
    PutSprite(0, 48, 88 | 0xC000, 512 | 1 << 10); // 64 x 64, priority 1
    IO16(0x0C) = 0x0040;                          // BG2: mosaic, priority 0
    IO16(0x4C) = 0x0033;                          // 4 x 4 blocks
    RotateBg2AboutCentre(222, 128, 284, 120, 80);
    IO16(0x00) = 0x1454; // mode 4, frame 1, BG2, objects (1D)
    for (;;) {
    }
}
