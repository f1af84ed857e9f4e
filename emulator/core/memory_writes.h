// Stores into OAM and palette RAM, counted so that the renderer's caches of those memories
// (the sprite index, the brightness palette) compare them again only after a store. Not
// machine state: the counts only grow. Host code that replaces either memory (a state load,
// a reset) counts a store as well.
#pragma once

#include "core/types.h"

struct MemoryWriteCounts {
    u32 Oam;
    u32 Palette;
};

inline MemoryWriteCounts MemoryWrites;

inline void CountReplacedMemories() {
    ++MemoryWrites.Oam;
    ++MemoryWrites.Palette;
}
