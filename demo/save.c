/* The high score in SRAM: a magic word, the score and a check byte, byte by byte as the
   8-bit SRAM bus requires. */
#include "demo.h"

static const u8 kMagic[4] = {'P', 'L', 'M', 'R'};

static u8 Check(u32 score) {
    return (u8)(0x5A ^ score ^ (score >> 8) ^ (score >> 16) ^ (score >> 24));
}

u32 LoadHighScore(void) {
    for (u32 i = 0; i < 4; ++i) {
        if (SRAM[i] != kMagic[i]) {
            return 0;
        }
    }
    u32 score = SRAM[4] | SRAM[5] << 8 | SRAM[6] << 16 | (u32)SRAM[7] << 24;
    return SRAM[8] == Check(score) ? score : 0;
}

void SaveHighScore(u32 score) {
    for (u32 i = 0; i < 4; ++i) {
        SRAM[i] = kMagic[i];
        SRAM[4 + i] = (u8)(score >> (8 * i));
    }
    SRAM[8] = Check(score);
}
