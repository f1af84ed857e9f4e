/* Integer sine from a rational approximation of the half wave, computed at start-up. */
#include "demo.h"

static s16 sineTable[256];

void BuildSineTable(void) {
    for (u32 a = 0; a < 128; ++a) {
        /* Half wave over 0..180 degrees: 4x(180 - x) / (40500 - x(180 - x)), x in degrees. */
        s32 x = (s32)(a * 180 / 128);
        s32 p = x * (180 - x);
        s32 value = 4 * p * 256 / (40500 - p);
        sineTable[a] = (s16)value;
        sineTable[a + 128] = (s16)-value;
    }
}

s32 Sine(u32 angle) {
    return sineTable[angle & 255];
}
s32 Cosine(u32 angle) {
    return sineTable[(angle + 64) & 255];
}
