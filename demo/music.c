/* A square-wave tune on tone channel 1 and a triangle bass line through direct-sound
   FIFO A, fed by timer 0 and DMA 1. 18157 Hz makes exactly 304 samples per frame, so the
   DMA is restarted from a fresh buffer at every vertical blank. */
#include "demo.h"

#define SAMPLES_PER_FRAME 304
#define SAMPLE_TIMER_RELOAD (65536 - 924)

static s8 fifoBuffers[2][SAMPLES_PER_FRAME] __attribute__((aligned(4), section(".ewram")));
static u32 bassPhase;

/* Tone channel frequency register values (2048 - 131072 / Hz). */
static const u16 kTune[] = {1750, 1782, 1797, 1825, 1849, 1825, 1797, 1782,
                            1750, 1797, 1825, 1872, 1849, 1797, 1750, 0};
/* Bass notes as phase steps per sample (Hz * 65536 / 18157). */
static const u16 kBass[] = {397, 397, 472, 472, 354, 354, 472, 530};

void StartMusic(void) {
    SOUNDCNT_X = 0x0080;  /* master enable first: the other registers need it */
    SOUNDCNT_L = 0x1177;  /* channel 1 left and right, full PSG volume */
    SOUNDCNT_H = 0x0B06;  /* PSG 100 %, FIFO A 100 % on both sides, timer 0, reset */
    SOUND1CNT_L = 0x0000; /* no sweep */
    TM0CNT = 0x00800000 | SAMPLE_TIMER_RELOAD;
}

static void FillBass(s8* buffer, u32 step) {
    for (u32 i = 0; i < SAMPLES_PER_FRAME; ++i) {
        bassPhase += step;
        u32 p = (bassPhase >> 8) & 0xFF;
        s32 triangle = p < 128 ? (s32)p * 2 - 128 : 383 - (s32)p * 2;
        buffer[i] = (s8)(triangle / 2);
    }
}

void UpdateMusic(u32 frame) {
    s8* buffer = fifoBuffers[frame & 1];
    FillBass(buffer, kBass[(frame / 30) % (sizeof(kBass) / sizeof(kBass[0]))]);
    DMA1CNT = 0;
    DMA1SAD = (u32)buffer;
    DMA1DAD = FIFO_A_ADDRESS;
    DMA1CNT = 0xB6400004; /* enable, sound FIFO timing, repeat, 32-bit, fixed destination */

    if (frame % 12 == 0) {
        u16 note = kTune[(frame / 12) % (sizeof(kTune) / sizeof(kTune[0]))];
        if (note) {
            SOUND1CNT_H = 0xC380; /* volume 12, decreasing every 3 steps, 50 % duty */
            SOUND1CNT_X = (u16)(0x8000 | note);
        }
    }
}
