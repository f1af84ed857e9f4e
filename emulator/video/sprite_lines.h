// Which OAM entries touch each drawn line, so that a line visits only its own sprites
// instead of all 128 entries.
#pragma once

#include "core/types.h"

namespace video {

// The entries whose vertical placement covers the line (line < 160), disabled ones left
// out, as a 128-bit set (bit e of word e / 64). Brings the index up to date with OAM first.
const u64* SpritesOnLine(u32 line);

} // namespace video
