// What palimar-headless shows for a run with our BIOS: the reference the core must match.
#pragma once

#include "core/types.h"

#include <libretro.h>

#include <string>
#include <vector>

struct RunnerRun {
    int exitCode = -1;
    u64 frameHash = 0;
    std::vector<i16> sound; // interleaved stereo of every frame (with `withSound`)
};

// The BIOS image the build made (the one the core carries).
std::string BuiltBios();
// `frames` frames of the image with `--bios` our BIOS and the extra options.
RunnerRun RunRunner(const std::string& image, u32 frames, const std::vector<std::string>& extra = {},
                    bool withSound = false);

// Joypad bits for CoreFrontend::RunFrame.
constexpr u32 Button(unsigned id) {
    return 1u << id;
}
constexpr u32 kRight = Button(RETRO_DEVICE_ID_JOYPAD_RIGHT);
constexpr u32 kDown = Button(RETRO_DEVICE_ID_JOYPAD_DOWN);
constexpr u32 kA = Button(RETRO_DEVICE_ID_JOYPAD_A);
