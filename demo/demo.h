/* Shared declarations of the demo cartridge. */
#ifndef DEMO_DEMO_H
#define DEMO_DEMO_H

#include "gba.h"

/* Font tiles (font.c). */
u32 GlyphCount(void);
u32 GlyphIndex(char c);
void LoadFont(volatile u16* tiles);

/* Sine table in 1/256 units for 256 steps per turn (trig.c). */
void BuildSineTable(void);
s32 Sine(u32 angle);
s32 Cosine(u32 angle);

/* Sound: a square-wave tune and a direct-sound bass line (music.c). */
void StartMusic(void);
void UpdateMusic(u32 frame);

/* High score in the cartridge's SRAM (save.c). */
u32 LoadHighScore(void);
void SaveHighScore(u32 score);

/* Status words at a fixed place so tools and tests can read them. */
#define DEMO_STATUS ((volatile u32*)0x03007000)
enum { STATUS_LOADED_HIGH_SCORE = 0, STATUS_FRAME = 1, STATUS_HIGH_SCORE = 2, STATUS_MAGIC = 3 };

#endif
