// Decoding of one 8-pixel tile row into eight palette indices (left pixel in the low byte),
// shared by the text backgrounds and the sprites.
#pragma once

#include "core/types.h"

namespace video {

// Spreads the eight nibbles of a 16-colour tile row to one byte per pixel (nibble j to byte j).
inline u64 ExpandNibbles(u32 w) {
    u64 x = w;
    x = (x | (x << 16)) & 0x0000FFFF0000FFFFull;
    x = (x | (x << 8)) & 0x00FF00FF00FF00FFull;
    x = (x | (x << 4)) & 0x0F0F0F0F0F0F0F0Full;
    return x;
}

inline u32 ReverseNibbles(u32 w) {
    w = __builtin_bswap32(w);
    return ((w >> 4) & 0x0F0F0F0F) | ((w & 0x0F0F0F0F) << 4);
}

// A 16-colour row: colour 0 stays 0 (transparent), the others get bank (the bank number << 4).
inline u64 DecodeRow16(u32 w, bool flip, u32 bank) {
    if (w == 0) {
        return 0;
    }
    u64 x = ExpandNibbles(flip ? ReverseNibbles(w) : w);
    u64 opaque = ((x + 0x0F0F0F0F0F0F0F0Full) & 0x1010101010101010ull) >> 4;
    return x | opaque * bank;
}

inline u64 DecodeRow256(u64 w, bool flip) {
    return flip ? __builtin_bswap64(w) : w;
}

} // namespace video
