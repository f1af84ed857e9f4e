// The headless runner's host: no window or sound device; keys come from a script.
#pragma once

#include "options.h"

#include <vector>

namespace headless {

void Configure(const HeadlessOptions& options);
// Interleaved stereo samples of every frame so far (kept only when a WAV is wanted).
const std::vector<i16>& RecordedSound();

} // namespace headless
