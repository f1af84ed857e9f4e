// Renderer line buffers and the tables the I/O writes keep up to date.
#pragma once

#include "core/types.h"

struct VideoState {
    // Filled in by the renderer; ResetIo clears the 1536-byte line-buffer area.
    u8 LineBufferArea[1536];
    // Blend weights, set by BLDALPHA and BLDY writes.
    u32 Eva;
    u32 Evb;
    u32 Evy;
};
