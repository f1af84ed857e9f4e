/*
 * Reads PALIMAR_SELF_CHECK once and caches the frame count; an empty or non-numeric value gives 0,
 * meaning no self-check.
 */
#include "win32/self_check.h"

#include "core/file_access.h"

#include <cstdlib>

u32 SelfCheckFrames() {
    static const u32 frames = [] {
        std::string value = EnvironmentValue("PALIMAR_SELF_CHECK");
        return value.empty() ? 0u : static_cast<u32>(std::strtoul(value.c_str(), nullptr, 10));
    }();
    return frames;
}

bool SelfCheckRunning() {
    return SelfCheckFrames() != 0;
}
