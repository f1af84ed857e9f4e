// The host palette with the brightness effect applied to every entry, so that a layer's
// brightened or darkened pixels are one lookup each.
#pragma once

#include "video/compose_span.h"

namespace video {

// Entries 0-255 backgrounds, 256-511 objects, for Effect::Brighten or Effect::Darken with
// weight evy. Valid until the next call.
const u16* EffectPalette(Effect effect, u32 evy);

} // namespace video
