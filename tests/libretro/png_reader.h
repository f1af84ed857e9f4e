// Reads the PNG screenshots a frontend writes: 8-bit RGB or RGBA, not interlaced.
#pragma once

#include "core/types.h"

#include <string>
#include <vector>

struct RgbImage {
    u32 width = 0;
    u32 height = 0;
    std::vector<u8> rgb; // 3 bytes a pixel, rows top to bottom
};

// False (with the reason) for files of any other kind.
bool ReadPng(const std::string& path, RgbImage& image, std::string& error);
