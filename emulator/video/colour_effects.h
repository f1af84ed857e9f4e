// Colour arithmetic of the special effects on host RGB 5-6-5 colours. The three fields are
// spread over a 32-bit word (green moved up 16 bits) so that one multiplication by a weight
// of at most 16 handles all three without carries between them.
#pragma once

#include "core/types.h"

namespace video {

inline u32 SpreadColour(u32 c) {
    return (c & 0xF81F) | ((c & 0x7C0) << 16);
}

// Packs a spread sum that was shifted right by 4; a field that reached 32 (bit 5, 16 or 27)
// saturates at 31.
inline u16 PackColour(u32 v) {
    v |= ((v >> 5) & 0x00400801) * 31;
    return static_cast<u16>((v & 0xF81F) | ((v >> 16) & 0x7C0));
}

constexpr u32 kSpreadWhite = 0xF81F | (0x7C0u << 16);

inline u16 BlendAlpha(u32 a, u32 b, u32 eva, u32 evb) {
    return PackColour((SpreadColour(a) * eva + SpreadColour(b) * evb) >> 4);
}

inline u16 Brighten(u32 c, u32 evy) {
    return PackColour((SpreadColour(c) * (16 - evy) + kSpreadWhite * evy) >> 4);
}

inline u16 Darken(u32 c, u32 evy) {
    return PackColour((SpreadColour(c) * (16 - evy)) >> 4);
}

} // namespace video

// The effect routines with the weights in Machine.Video.
u16 BlendAlpha(u16 a, u16 b);
u16 Brighten(u16 c);
u16 Darken(u16 c);
