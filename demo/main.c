/* The demo cartridge: text over a scrolling tiled background, a rotating affine layer,
   moving sprites (some semi-transparent), a window with a fading brightness effect, a tune,
   the keypad moving the player's sprite, and a high score kept in SRAM. */
#include "demo.h"

#define SPRITE_COUNT 48
#define TEXT_MAP ((volatile u16*)0x0600E000)
#define PATTERN_MAP ((volatile u16*)0x0600E800)
#define AFFINE_MAP ((volatile u8*)0x0600F000)
#define AFFINE_TILES ((volatile u16*)0x06004000)
#define PATTERN_TILES ((volatile u16*)0x06000000 + 64 * 16)
#define SPRITE_TILES ((volatile u16*)0x06010000)

static u16 shadowOam[128 * 4];

static void WaitForVBlank(void) {
    while (VCOUNT >= 160) {
    }
    while (VCOUNT < 160) {
    }
}

static void PrintText(u32 column, u32 row, const char* text) {
    for (; *text; ++text, ++column) {
        TEXT_MAP[row * 32 + column] = (u16)GlyphIndex(*text);
    }
}

static void PrintNumber(u32 column, u32 row, u32 value) {
    for (s32 i = 5; i >= 0; --i) {
        TEXT_MAP[row * 32 + column + (u32)i] = (u16)GlyphIndex((char)('0' + value % 10));
        value /= 10;
    }
}

static void SetUpPalettes(void) {
    PALETTE_BG[0] = RGB(2, 3, 8);
    PALETTE_BG[1] = RGB(31, 31, 31);
    PALETTE_BG[2] = RGB(4, 4, 10);
    for (u32 i = 0; i < 16; ++i) { /* pattern bank 1: blues */
        PALETTE_BG[16 + i] = RGB(4 + i / 2, 6 + i / 2, 14 + i);
    }
    for (u32 i = 0; i < 32; ++i) { /* affine colours 32-63: warm rings */
        PALETTE_BG[32 + i] = RGB(28 - i / 4, 10 + i / 3, 4 + i / 4);
    }
    for (u32 i = 0; i < 16; ++i) {
        PALETTE_OBJ[i] = RGB(i * 2, 31 - i, 10 + i);  /* ball shades */
        PALETTE_OBJ[16 + i] = RGB(31, 20 + i / 2, i); /* the player's ball */
    }
}

static void SetUpPatternLayer(void) {
    /* Two 4bpp tiles: a bevelled square and a diamond. */
    for (u32 y = 0; y < 8; ++y) {
        for (u32 x = 0; x < 8; x += 4) {
            u16 square = 0, diamond = 0;
            for (u32 k = 0; k < 4; ++k) {
                u32 px = x + k;
                u32 edge = (px == 0 || y == 0) ? 9 : (px == 7 || y == 7) ? 1 : 4 + (px + y) / 4;
                s32 dx = (s32)px - 4, dy = (s32)y - 4;
                u32 d = (u32)((dx < 0 ? -dx : dx) + (dy < 0 ? -dy : dy));
                square |= (u16)(edge << (4 * k));
                diamond |= (u16)((d < 4 ? 12 - d : 2) << (4 * k));
            }
            PATTERN_TILES[y * 2 + x / 4] = square;
            PATTERN_TILES[16 + y * 2 + x / 4] = diamond;
        }
    }
    u32 base = 64; /* pattern tiles follow the font */
    for (u32 row = 0; row < 32; ++row) {
        for (u32 column = 0; column < 32; ++column) {
            PATTERN_MAP[row * 32 + column] = (u16)(0x1000 | (base + ((row ^ column) & 1)));
        }
    }
}

static void SetUpAffineLayer(void) {
    /* Four 8bpp tiles, the first one clear, the others with ring colours; a 16x16 map of
       them in concentric squares, so the pattern layer shows through the clear rings. */
    for (u32 t = 1; t < 4; ++t) {
        for (u32 i = 0; i < 32; ++i) {
            u32 y = i / 4, x = (i % 4) * 2;
            u32 c0 = 32 + ((t * 8 + x + y) & 31), c1 = 32 + ((t * 8 + x + 1 + y) & 31);
            AFFINE_TILES[t * 32 + i] = (u16)(c0 | c1 << 8);
        }
    }
    for (u32 row = 0; row < 16; ++row) {
        for (u32 column = 0; column < 16; column += 2) {
            u32 r0 = row < 8 ? 7 - row : row - 8;
            u32 d0 = column < 8 ? 7 - column : column - 8;
            u32 d1 = column + 1 < 8 ? 6 - column : column - 7;
            u32 t0 = (r0 > d0 ? r0 : d0) & 3, t1 = (r0 > d1 ? r0 : d1) & 3;
            /* VRAM takes halfwords: two map bytes at a time. */
            ((volatile u16*)AFFINE_MAP)[(row * 16 + column) / 2] = (u16)(t0 | t1 << 8);
        }
    }
}

static void SetUpSprites(void) {
    /* A 16x16 shaded ball in 4bpp, four tiles in one-dimensional order. */
    for (u32 tile = 0; tile < 4; ++tile) {
        for (u32 y = 0; y < 8; ++y) {
            for (u32 x = 0; x < 8; x += 4) {
                u16 packed = 0;
                for (u32 k = 0; k < 4; ++k) {
                    s32 px = (s32)((tile & 1) * 8 + x + k) - 8, py = (s32)((tile >> 1) * 8 + y) - 8;
                    s32 d = px * px + py * py;
                    u32 colour = d < 56 ? (u32)(15 - d / 5 - ((px + py) < -6 ? 0 : 2)) : 0;
                    packed |= (u16)((colour > 15 ? 15 : colour) << (4 * k));
                }
                SPRITE_TILES[tile * 16 + y * 2 + x / 4] = packed;
            }
        }
    }
    for (u32 i = 0; i < 128; ++i) {
        shadowOam[i * 4] = 0x0200; /* hidden */
    }
}

static void MoveSprites(u32 frame, s32 playerX, s32 playerY) {
    for (u32 i = 1; i < SPRITE_COUNT; ++i) {
        s32 x = 112 + Sine(frame * (1 + i % 3) + i * 37) * 100 / 256;
        s32 y = 72 + Cosine(frame * 2 + i * 53) * 60 / 256;
        u16 mode = (i % 3 == 0) ? 0x0400 : 0; /* every third ball is semi-transparent */
        shadowOam[i * 4] = (u16)(mode | (y & 0xFF));
        shadowOam[i * 4 + 1] = (u16)(0x4000 | (x & 0x1FF));
        shadowOam[i * 4 + 2] = (u16)(0x0400 | 0); /* priority 1, palette 0 */
    }
    shadowOam[0] = (u16)(playerY & 0xFF);
    shadowOam[1] = (u16)(0x4000 | (playerX & 0x1FF));
    shadowOam[2] = (u16)(0x1000 | 0); /* priority 0, palette 1 */
    for (u32 i = 0; i < 128 * 4; ++i) {
        if ((i & 3) != 3) {
            OAM[i] = shadowOam[i];
        }
    }
}

static void RotateAffineLayer(u32 frame) {
    u32 angle = frame & 255;
    s32 scale = 256 + Sine(frame * 2) / 4; /* breathe a little */
    s32 pa = Cosine(angle) * 256 / scale, pb = -Sine(angle) * 256 / scale;
    s32 pc = Sine(angle) * 256 / scale, pd = Cosine(angle) * 256 / scale;
    BG2PA = (u16)pa;
    BG2PB = (u16)pb;
    BG2PC = (u16)pc;
    BG2PD = (u16)pd;
    /* Keep the texture's centre (64, 64) at the screen's centre (120, 80). */
    BG2X = (u32)((64 << 8) - 120 * pa - 80 * pb);
    BG2Y = (u32)((64 << 8) - 120 * pc - 80 * pd);
}

int main(void) {
    DISPCNT = 0x0080; /* forced blank while setting up */
    WAITCNT = 0x4317; /* the usual fast cartridge timing */
    BuildSineTable();
    SetUpPalettes();
    LoadFont((volatile u16*)0x06000000);
    for (u32 i = 0; i < 32 * 32; ++i) {
        TEXT_MAP[i] = 0;
    }
    SetUpPatternLayer();
    SetUpAffineLayer();
    SetUpSprites();

    BGCNT(0) = (u16)(0 << 2 | 28 << 8 | 0); /* text: char base 0, map 28, priority 0 */
    BGCNT(1) = (u16)(0 << 2 | 29 << 8 | 3); /* pattern: map 29, priority 3 */
    BGCNT(2) = (u16)(1 << 2 | 30 << 8 | 2); /* affine: char base 1, map 30, no wrap */
    WIN0H = (u16)(40 << 8 | 200);
    WIN0V = (u16)(104 << 8 | 148);
    WININ = 0x003F;                           /* inside: everything, with effects */
    WINOUT = 0x001F;                          /* outside: everything, no effects */
    BLDCNT = (u16)(0x0002 | 0x0080 | 0x0E00); /* brighten BG1; sprites blend over BG1-BG3 */
    BLDALPHA = (u16)(8 | 8 << 8);

    u32 highScore = LoadHighScore();
    DEMO_STATUS[STATUS_LOADED_HIGH_SCORE] = highScore;
    DEMO_STATUS[STATUS_MAGIC] = 0x4F4D4544; /* "DEMO" */

    PrintText(9, 1, "PALIMAR DEMO");
    PrintText(2, 3, "HI SCORE");
    PrintText(2, 4, "SCORE");
    /* The keys the emulator plays these GBA keys with by default, and the gamepad. */
    PrintText(3, 17, "MOVE: ARROWS OR WASD");
    PrintText(3, 18, "SAVE SCORE: X OR K");
    PrintText(3, 19, "GAMEPAD: D-PAD AND A");
    PrintNumber(12, 3, highScore);

    StartMusic();
    DISPCNT = (u16)(1 | 0x0040 | 0x0100 | 0x0200 | 0x0400 | 0x1000 | 0x2000); /* mode 1 */

    s32 playerX = 112, playerY = 120;
    u16 previousKeys = 0x03FF;
    for (u32 frame = 0;; ++frame) {
        WaitForVBlank();
        u16 keys = KEYINPUT;
        u16 pressed = (u16)(previousKeys & ~keys);
        previousKeys = keys;
        playerX += (keys & KEY_LEFT) ? 0 : -2;
        playerX += (keys & KEY_RIGHT) ? 0 : 2;
        playerY += (keys & KEY_UP) ? 0 : -2;
        playerY += (keys & KEY_DOWN) ? 0 : 2;
        playerX = playerX < 0 ? 0 : playerX > 224 ? 224 : playerX;
        playerY = playerY < 0 ? 0 : playerY > 144 ? 144 : playerY;

        u32 score = frame;
        if ((pressed & KEY_A) && score > highScore) {
            highScore = score;
            SaveHighScore(highScore);
            PrintNumber(12, 3, highScore);
        }
        PrintNumber(12, 4, score);
        DEMO_STATUS[STATUS_FRAME] = frame;
        DEMO_STATUS[STATUS_HIGH_SCORE] = highScore;

        MoveSprites(frame, playerX, playerY);
        RotateAffineLayer(frame);
        BGHOFS(1) = (u16)frame;
        BGVOFS(1) = (u16)(frame / 2);
        u32 fade = frame & 31;
        BLDY = (u16)(fade < 16 ? fade : 31 - fade);
        UpdateMusic(frame);
    }
}
