/* Scenes for the bitmap-mode golden pictures: register access, glyph and disc sprites (object
   tiles from 512, as the bitmap modes need), a framed test picture in direct colour, and the
   rotation/scaling transform about the screen's centre. */
#ifndef BITMAP_SCENE_H
#define BITMAP_SCENE_H

typedef unsigned char u8;
typedef unsigned short u16;
typedef unsigned int u32;
typedef int i32;
typedef short i16;

#define IO16(offset) (*(volatile u16*)(0x04000000 + (offset)))
#define IO32(offset) (*(volatile u32*)(0x04000000 + (offset)))
#define VRAM16 ((volatile u16*)0x06000000)
#define BG_PALETTE ((volatile u16*)0x05000000)
#define OBJ_PALETTE ((volatile u16*)0x05000200)
#define OAM16 ((volatile u16*)0x07000000)

#define RGB(r, g, b) ((u16)((r) | (g) << 5 | (b) << 10))

/* Object tile t (16 colours, 32 bytes) at 0x06010000 + 32 t: sets pixel (x, y) of a sprite
   whose 1D-mapped tiles start at `first` and that is `tilesWide` tiles wide. */
static inline void PutObjPixel(u32 first, u32 tilesWide, u32 x, u32 y, u32 colour) {
    u32 tile = first + (y / 8) * tilesWide + x / 8;
    /* A byte store would fill both halves of the halfword: a halfword at a time. */
    volatile u16* word = (volatile u16*)(0x06010000 + tile * 32 + (y % 8) * 4 + ((x % 8) / 4) * 2);
    u32 shift = (x % 4) * 4;
    *word = (u16)((*word & ~(15u << shift)) | colour << shift);
}

/* A 16 x 16 glyph at tiles first..first+3: an "F" (colour 1) in a frame (colour 2), which
   shows every flip and rotation. */
static inline void PutGlyphSprite(u32 first) {
    for (u32 y = 0; y < 16; ++y) {
        for (u32 x = 0; x < 16; ++x) {
            u32 colour = 0;
            if (x == 0 || y == 0 || x == 15 || y == 15) {
                colour = 2;
            } else if ((x >= 4 && x <= 6 && y >= 3 && y <= 12) || (y >= 3 && y <= 5 && x >= 4 && x <= 12) ||
                       (y >= 7 && y <= 8 && x >= 4 && x <= 10)) {
                colour = 1;
            }
            PutObjPixel(first, 2, x, y, colour);
        }
    }
}

/* A size x size disc (colour 1) with a ring (colour 2), 1D-mapped from tile `first`. */
static inline void PutDiscSprite(u32 first, u32 size) {
    i32 r = (i32)size / 2;
    for (u32 y = 0; y < size; ++y) {
        for (u32 x = 0; x < size; ++x) {
            i32 dx = (i32)x - r, dy = (i32)y - r, d = dx * dx + dy * dy;
            u32 colour = d < (r - 4) * (r - 4) ? 1 : d < (r - 1) * (r - 1) ? 2 : 0;
            PutObjPixel(first, size / 8, x, y, colour);
        }
    }
}

static inline void PutSprite(u32 entry, u16 attr0, u16 attr1, u16 attr2) {
    OAM16[entry * 4] = attr0;
    OAM16[entry * 4 + 1] = attr1;
    OAM16[entry * 4 + 2] = attr2;
}

static inline void HideSprites(void) {
    for (u32 entry = 0; entry < 128; ++entry) {
        PutSprite(entry, 0x0200, 0, 0);
    }
}

/* A test picture of w x h direct colours at `base`: a red-green gradient over blue checks, a
   white frame and a yellow block in the top-left corner (shows flips and rotation). */
static inline void PutDirectPicture(volatile u16* base, u32 w, u32 h) {
    u32 xStep = (31u << 16) / (w - 1), yStep = (31u << 16) / (h - 1); /* 16.16 fixed point */
    for (u32 y = 0; y < h; ++y) {
        for (u32 x = 0; x < w; ++x) {
            u16 c =
                RGB((x * xStep + 0x8000) >> 16, (y * yStep + 0x8000) >> 16, ((x / 16 + y / 16) & 1) ? 20 : 4);
            if (x < 3 || y < 3 || x >= w - 3 || y >= h - 3) {
                c = RGB(31, 31, 31);
            } else if (x < 40 && y < 24) {
                c = RGB(31, 31, 0);
            }
            base[y * w + x] = c;
        }
    }
}

/* BG2's transform: rotation by the angle whose cosine and sine are cos256 / 256 and
   sin256 / 256, the picture shown at 256 / scale256 times its size, with texture point
   (cx, cy) at the screen's centre. */
static inline void RotateBg2AboutCentre(i32 cos256, i32 sin256, i32 scale256, i32 cx, i32 cy) {
    i32 pa = cos256 * scale256 / 256, pb = sin256 * scale256 / 256;
    i32 pc = -pb, pd = pa;
    IO16(0x20) = (u16)pa;
    IO16(0x22) = (u16)pb;
    IO16(0x24) = (u16)pc;
    IO16(0x26) = (u16)pd;
    IO32(0x28) = (u32)(cx * 256 - 120 * pa - 80 * pb) & 0x0FFFFFFF;
    IO32(0x2C) = (u32)(cy * 256 - 120 * pc - 80 * pd) & 0x0FFFFFFF;
}

#endif
