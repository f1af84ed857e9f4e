// Files and figures of a frame and of the sound: frame hash, PNG screenshot, WAV.
#pragma once

#include "core/types.h"

#include <string>
#include <vector>

// FNV-1a 64 over rows 0-159 of the frame, each pixel a little-endian u16.
u64 FrameHash(const u16* frame);
// 240x160 RGB PNG of an RGB 5-6-5 frame.
std::vector<u8> EncodePng(const u16* frame);
// The same into a file, whole or not at all; false when the file cannot be written.
bool WritePng(const std::string& path, const u16* frame);
// 44100 Hz 16-bit stereo WAV of interleaved samples.
bool WriteWav(const std::string& path, const std::vector<i16>& interleaved);
