// Renderer line buffers and the tables the I/O writes keep up to date.
#pragma once

#include "core/types.h"

// Rows of LayerLines: BG0-BG3, then the sprite row and the backdrop row (never written).
constexpr u32 kObjRow = 4;
constexpr u32 kBackdropRow = 5;
// Pixel x of a LayerLines row is byte kRowSlack + x; the slack takes tile spill-over.
constexpr u32 kRowSlack = 8;
constexpr u32 kRowBytes = 256;
// Word offsets of the two halves of LineMasks.
constexpr u32 kBgCoverageWord = 1;
constexpr u32 kObjFlagsWord = 33;

struct VideoState {
    // ResetIo clears LineBufferArea, which is the LayerLines rows.
    union {
        alignas(8) u8 LayerLines[6][kRowBytes];
        u8 LineBufferArea[1536];
    };
    // Modes 3 and 5: BG2's host colours for the line (pixel 0 first), read where BgCoverage has BG2.
    alignas(8) u16 DirectColourLine[240];
    // Words 1-30: BgCoverage, one nibble per pixel; words 33-62: ObjFlags.
    alignas(8) u32 LineMasks[64];
    // One bit per pixel, most significant bit first: pixels covered by OBJ-window sprites.
    u32 ObjWindowMask[8];
    // Bits 2m, 2m+1: the top background of background set m.
    u32 TopBgTable;
    // One nibble per layer: BG0-BG3 priorities, OBJ 0, backdrop 5.
    u32 LayerPriorities;
    // Bit m: the top layer of background set m (bit 0: the backdrop) is a first target.
    u16 FirstTargetMask;
    // Blend weights, set by BLDALPHA and BLDY writes.
    u32 Eva;
    u32 Evb;
    u32 Evy;
};
static_assert(sizeof(VideoState::LayerLines) == 1536);
