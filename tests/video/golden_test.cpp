// Golden frames: small scenes built from recognisable tiles (an arrow shows every flip), whose
// reviewed pictures are kept in tests/video/golden/. Regenerate them with
// PALIMAR_GOLDEN_DIR=<dir> and review every PNG before changing a hash.
#include "golden_tiles.h"
#include "video_scene.h"

#include "core/machine_state.h"

#include <gtest/gtest.h>

using namespace scene;

namespace {

TEST_F(VideoMachine, GoldenTextLayers) {
    GradientPalette();
    PutArrowTile16(0, 1, 1, 2);
    for (u32 t = 0; t < 4; ++t) {
        PutGradientTile256(0x4000, 1 + t, 16 + 40 * t);
    }
    for (u32 e = 0; e < 2048; ++e) {
        u32 col = e % 32, row = e / 32;
        // BG0, 512x256, 16 colours: arrows with flips by column, banks by row, gaps.
        u16 arrow = static_cast<u16>(((col + row) % 3 ? 1 : 0) | (col % 4) << 10 | (row % 16) << 12);
        PutVram16(0xE000 + 2 * e, arrow);
        // BG1, 256 colours: gradient tiles on a checkerboard.
        PutVram16(0xF000 + 2 * e, static_cast<u16>((col + row) % 2 ? 1 + (row / 4) % 4 : 0));
    }
    SetIo(0x08, 0x5C00); // BG0: screen blocks 28-29, 512x256, priority 0
    SetIo(0x0A, 0x1E85); // BG1: screen block 30, 256 colours, char block 1, priority 1
    SetIo(0x10, 300);
    SetIo(0x12, 5);
    SetIo(0x14, 3);
    SetIo(0x16, 250);
    SetIo(0x00, 0x0300);
    DrawFrame();
    ExpectGolden("text_layers", 0xa25b756b01340a3eull);
}

TEST_F(VideoMachine, GoldenMosaic) {
    GradientPalette();
    PutArrowTile16(0, 1, 1, 2);
    for (u32 e = 0; e < 1024; ++e) {
        PutVram16(0xE000 + 2 * e, static_cast<u16>(1 | (e % 4) << 10 | (e / 32 % 16) << 12));
    }
    SetIo(0x08, 0x1C40);
    SetIo(0x4C, 0x0031);
    SetIo(0x00, 0x0100);
    DrawFrame();
    ExpectGolden("text_mosaic", 0x4832cc9afdcd8695ull);
}

TEST_F(VideoMachine, GoldenAffineRotation) {
    GradientPalette();
    for (u32 t = 0; t < 4; ++t) {
        PutGradientTile256(0, 1 + t, 16 + 40 * t);
    }
    for (u32 e = 0; e < 256; ++e) { // 128x128 map: 16 x 16 tiles
        PutVram8(0x8000 + e, static_cast<u8>((e % 16 + e / 16) % 5));
    }
    SetIo(0x0C, 0x3000); // BG2: screen block 16, wrap
    // 30 degrees, scaled by 1.25: PA = cos/s, PB = sin/s, PC = -sin/s, PD = cos/s.
    SetIo(0x20, 177);
    SetIo(0x22, 102);
    SetIo(0x24, static_cast<u16>(-102));
    SetIo(0x26, 177);
    SetIo32(0x28, 20 * 256);
    SetIo32(0x2C, 10 * 256);
    SetIo(0x00, 0x0401);
    DrawFrame();
    ExpectGolden("affine_rotation", 0xcf60d36ee680e11bull);
}

TEST_F(VideoMachine, GoldenMode3Gradient) {
    for (u32 y = 0; y < 160; ++y) {
        for (u32 x = 0; x < 240; ++x) {
            PutVram16((y * 240 + x) * 2,
                      static_cast<u16>((x * 31 / 239) | (y * 31 / 159) << 5 | ((x ^ y) & 16) << 10));
        }
    }
    SetIo(0x00, 0x0403);
    DrawFrame();
    ExpectGolden("mode3_gradient", 0xcd0f287632fff785ull);
}

TEST_F(VideoMachine, GoldenMode4Frame1) {
    GradientPalette();
    for (u32 y = 0; y < 160; ++y) {
        for (u32 x = 0; x < 240; ++x) {
            PutVram8(y * 240 + x, static_cast<u8>((x / 16 + y / 16) % 2 ? 1 : 2)); // frame 0: checks
            PutVram8(0xA000 + y * 240 + x, static_cast<u8>((x + y) / 2 % 200));    // frame 1: diagonal bands
        }
    }
    SetIo(0x00, 0x0414);
    DrawFrame();
    ExpectGolden("mode4_frame1", 0x789914b94f9dd6b8ull);
}

// Mode 5: the 160 x 128 picture at the top left of a dark blue backdrop, page 0 then page 1.
TEST_F(VideoMachine, GoldenMode5Pages) {
    PutMode5Picture(0);
    PutMode5Picture(1);
    SetColour(0, 0x2880);
    SetIo(0x00, 0x0405);
    DrawFrame();
    ExpectGolden("mode5_page0", 0xa1c949802b9e8135ull);
    SetIo(0x00, 0x0415);
    DrawFrame();
    ExpectGolden("mode5_page1", 0x9494ba9ebdd699e4ull);
}

// Mode 5 page 0 rotated by 30 degrees and enlarged by 1.25 about the bitmap's centre, which
// lands at the screen's centre; the backdrop shows around it.
TEST_F(VideoMachine, GoldenMode5Affine) {
    PutMode5Picture(0);
    SetColour(0, 0x2880);
    // PA = cos/s, PB = sin/s, PC = -sin/s, PD = cos/s with s = 1.25. The reference point is
    // the texture position of screen pixel (0, 0), chosen so that screen (120, 80) maps to
    // texture (80, 64).
    const i32 pa = 177, pb = 102, pc = -102, pd = 177;
    SetBg2Transform(pa, pb, pc, pd, 80 * 256 - 120 * pa - 80 * pb, 64 * 256 - 120 * pc - 80 * pd);
    SetIo(0x00, 0x0405);
    DrawFrame();
    ExpectGolden("mode5_affine", 0x897796d9b39110c3ull);
}

// Test programs that set up a bitmap mode as a game would, BG2 rotated and scaled through its
// reference point (see tests/programs/video_bitmap_mode*.c for each scene):
// - mode 3 and mode 5 (page 1): a glyph sprite, a semi-transparent disc across WIN0's edge,
//   an OBJ-window disc that hides BG2, and WIN0 blending BG2 with the backdrop;
// - mode 4 (frame 1): 4 x 4 mosaic, transparent index-0 squares with a sprite behind them.
// The programs draw their bitmaps for the first frames; the pictures are still from then on.
struct BitmapProgram {
    const char* program;
    const char* name;
    const char* hash;
};

class GoldenBitmapProgram : public ::testing::TestWithParam<BitmapProgram> {};

TEST_P(GoldenBitmapProgram, ShowsTheSceneAsReviewed) {
    const BitmapProgram& p = GetParam();
    ExpectGoldenProgram(p.program, p.name, 60, false, p.hash);
}

INSTANTIATE_TEST_SUITE_P(
    Scenes, GoldenBitmapProgram,
    ::testing::Values(BitmapProgram{"video_bitmap_mode3", "mode3_scene", "ce02d2b71f03d8c4"},
                      BitmapProgram{"video_bitmap_mode4", "mode4_scene", "230eaee247198e03"},
                      BitmapProgram{"video_bitmap_mode5", "mode5_scene", "ef2fc868b19e45bf"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
