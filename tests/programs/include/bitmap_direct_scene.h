/* The scene of the direct-colour golden pictures (modes 3 and 5): the test picture through a
   rotation and scaling of BG2, over a dark blue backdrop, with
   - a glyph sprite, a semi-transparent disc across WIN0's right edge and an OBJ-window disc;
   - WIN0 (8-119 x 8-71): BG2, objects and alpha blending (BG2 over the backdrop, the disc over
     BG2);
   - the OBJ window: objects only, so the backdrop shows through BG2 there;
   - outside: BG2 and objects, no effects. */
#ifndef BITMAP_DIRECT_SCENE_H
#define BITMAP_DIRECT_SCENE_H

#include "bitmap_scene.h"

static inline void ShowDirectScene(u16 dispcnt) {
    BG_PALETTE[0] = RGB(4, 6, 16);
    OBJ_PALETTE[1] = RGB(31, 16, 0);
    OBJ_PALETTE[2] = RGB(2, 2, 2);
    OBJ_PALETTE[16 * 2 + 1] = RGB(31, 0, 24);
    OBJ_PALETTE[16 * 2 + 2] = RGB(31, 31, 31);
    HideSprites();
    PutGlyphSprite(512);
    PutDiscSprite(516, 32);
    PutDiscSprite(532, 64);
    PutSprite(0, 112, 24 | 0x4000, 512);                    /* glyph, 16 x 16 */
    PutSprite(1, 40 | 0x0400, 104 | 0x8000, 516 | 2 << 12); /* semi-transparent, 32 x 32 */
    PutSprite(2, 70 | 0x0800, 150 | 0xC000, 532);           /* OBJ window, 64 x 64 */
    IO16(0x40) = 8 << 8 | 120;                              /* WIN0H */
    IO16(0x44) = 8 << 8 | 72;                               /* WIN0V */
    IO16(0x48) = 0x0034;                                    /* WININ: BG2, objects, effects */
    IO16(0x4A) = 0x1014;           /* WINOUT: OBJ window objects only; outside BG2 and objects */
    IO16(0x50) = 0x2444;           /* alpha: BG2 first, BG2 and the backdrop second */
    IO16(0x52) = 0x060A;           /* EVA 10, EVB 6 */
    IO16(0x00) = dispcnt | 0xB440; /* BG2, objects (1D), WIN0, OBJ window */
}

#endif
