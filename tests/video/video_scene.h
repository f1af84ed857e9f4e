// Helpers for renderer tests: a started machine whose display registers, palette, VRAM and
// OAM are set up directly, frame pixels, and golden-frame checks.
#pragma once

#include "core/types.h"

#include <gtest/gtest.h>

#include <string>

namespace scene {

// Starts the machine on the idle test program (the CPU only loops).
bool Start();
void Stop();

void SetIo(u32 offset, u16 value);
void SetIo32(u32 offset, u32 value);
void SetColour(u32 index, u16 colour); // 0-255 backgrounds, 256-511 objects
// BG2PA-BG2PD (8.8 fixed point) and the reference point BG2X/BG2Y (28-bit registers).
void SetBg2Transform(i32 pa, i32 pb, i32 pc, i32 pd, i32 refX, i32 refY);
// Background palette entry i = colour i, objects entry i = colour 0x7C00 | i: every index
// gets its own distinct colour, so a pixel tells which index is shown.
void IdentityPalettes();
void PutVram8(u32 offset, u8 value);
void PutVram16(u32 offset, u16 value);
void PutOam16(u32 offset, u16 value);
// Fills Vram bytes [from, to) with pseudo-random bytes from the seed.
void FillVramRandom(u32 from, u32 to, u32 seed);

void DrawFrame();
u16 Pixel(u32 x, u32 y);
u16 HostColour(u16 colour);
u64 Hash();
// Compares the frame's hash; with PALIMAR_GOLDEN_DIR set, also writes <name>.png there for
// review.
void ExpectGolden(const std::string& name, u64 expected);

// Runs a test program (tests/programs/<program>) for `frames` frames in palimar-headless, with the
// test BIOS when withBios, and compares the last frame's hash; with PALIMAR_GOLDEN_DIR set, also
// writes <name>.png there for review.
void ExpectGoldenProgram(const std::string& program, const std::string& name, u32 frames, bool withBios,
                         const std::string& expectedHash);

// Deterministic pseudo-random numbers for filling memory.
struct Random {
    u32 state;
    u32 Next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return state;
    }
};

// A started machine for each test.
class VideoMachine : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(Start()); }
    void TearDown() override { Stop(); }
};

template <class Case> class VideoCaseTest : public ::testing::TestWithParam<Case> {
protected:
    void SetUp() override { ASSERT_TRUE(Start()); }
    void TearDown() override { Stop(); }
};

} // namespace scene
