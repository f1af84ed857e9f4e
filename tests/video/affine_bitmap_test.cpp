// Rotation/scaling backgrounds against a per-pixel model (wrap, bounds, reference point
// stepping, mosaic), and the bitmap modes 3, 4 and 5, whose BG2 is such a layer too.
#include "background_models.h"
#include "video_scene.h"

#include "core/machine_state.h"

#include <gtest/gtest.h>

using namespace scene;

namespace {

struct AffineCase {
    const char* name;
    u16 control; // BG2CNT
    i16 pa, pb, pc, pd;
    i32 refX, refY;
    u16 mosaic;
};

u32 ModelAffinePixel(const AffineCase& c, u32 x, u32 line) {
    return scene::ModelAffinePixel(AffineLayer{c.control, c.pa, c.pb, c.pc, c.pd, c.refX, c.refY, c.mosaic},
                                   x, line);
}

using AffineBackground = VideoCaseTest<AffineCase>;

TEST_P(AffineBackground, MatchesPerPixelDefinition) {
    const AffineCase& c = GetParam();
    FillVramRandom(0, kVramSize, 0xBEEF01u ^ c.control);
    IdentityPalettes();
    SetIo(0x0C, c.control);
    SetBg2Transform(c.pa, c.pb, c.pc, c.pd, c.refX, c.refY);
    SetIo(0x4C, c.mosaic);
    SetIo(0x00, 0x0401); // mode 1, BG2
    // Two frames: the second starts from the reloaded reference point, not the advanced one.
    for (int frame = 0; frame < 2; ++frame) {
        DrawFrame();
        for (u32 y = 0; y < kScreenHeight; ++y) {
            for (u32 x = 0; x < kScreenWidth; ++x) {
                u16 expected = HostColour(static_cast<u16>(ModelAffinePixel(c, x, y)));
                ASSERT_EQ(Pixel(x, y), expected) << "frame " << frame << " x=" << x << " y=" << y;
            }
        }
    }
}

const AffineCase kAffineCases[] = {
    AffineCase{"Identity128", 0x0000, 0x100, 0, 0, 0x100, 0, 0, 0},
    AffineCase{"Identity128Wrap", 0x2000, 0x100, 0, 0, 0x100, 120 * 256, 0, 0},
    AffineCase{"NegativeStartClipped", 0x4104, 0x100, 0, 0, 0x100, -256, -3 * 256, 0},
    AffineCase{"NegativeStartWrapped", 0x6104, 0x100, 0, 0, 0x100, -256, -3 * 256, 0},
    AffineCase{"Rotated512", 0x8A08, 0xB5, -0xB5, 0xB5, 0xB5, 100 * 256, -40 * 256, 0},
    AffineCase{"Scaled1024Wrap", 0xEC0C, 0x180, 0x80, -0x40, 0x300, 37, 91, 0},
    AffineCase{"ShearPb", 0x4000, 0x100, 0x80, 0, 0x100, 0, 0, 0},
    AffineCase{"Mosaic3x4", 0x4040, 0xF0, 0x30, 0x20, 0xE0, 5000, 700, 0x0032},
    // Lines that enter and leave the texture on both axes, from either side.
    AffineCase{"RotatedBackwards", 0x0000, -0xB5, 0xB5, -0xB5, -0xB5, 200 * 256, 150 * 256, 0},
    AffineCase{"SteepSteps", 0x4000, 0x7FFF, -0x40, -0x8000, 0x33, 3, 255 * 256 + 255, 0},
    AffineCase{"SlowDiagonal", 0x0000, 0x11, 0x05, 0x0D, 0x17, -700, -300, 0},
    AffineCase{"ColumnStepOnly", 0x0000, 0, 0x100, 0x100, 0, 127 * 256 + 255, -60 * 256, 0},
    AffineCase{"FarOutside", 0x0000, 0x100, 0, 0, 0x100, -(1 << 27), (1 << 27) - 1, 0}};

INSTANTIATE_TEST_SUITE_P(Cases, AffineBackground, ::testing::ValuesIn(kAffineCases),
                         [](const auto& info) { return std::string(info.param.name); });

// BG2 over a text layer: each pixel shows BG2 where it is opaque, else BG1, else the backdrop;
// painted into one row and composed from the layers' own rows (under a window) alike.
using AffineOverText = VideoCaseTest<AffineCase>;

TEST_P(AffineOverText, CoversWhereOpaque) {
    const AffineCase& c = GetParam();
    FillVramRandom(0, kVramSize, 0xACE5u ^ c.control);
    IdentityPalettes();
    const TextLayer lower{0x4B05, 5, 9, 0}; // 512 x 256, 16 colours, priority 1
    SetIo(0x0A, lower.control);
    SetIo(0x14, lower.hofs);
    SetIo(0x16, lower.vofs);
    SetIo(0x0C, c.control);
    SetBg2Transform(c.pa, c.pb, c.pc, c.pd, c.refX, c.refY);
    SetIo(0x4C, c.mosaic);
    for (bool layered : {false, true}) {
        if (layered) {
            OpenWholeScreenWindow(0x0601);
        } else {
            SetIo(0x00, 0x0601); // mode 1, BG1 and BG2
        }
        DrawFrame();
        for (u32 y = 0; y < kScreenHeight; ++y) {
            for (u32 x = 0; x < kScreenWidth; ++x) {
                u32 top = ModelAffinePixel(c, x, y);
                u32 index = top ? top : ModelTextPixel(lower, x, y);
                ASSERT_EQ(Pixel(x, y), HostColour(static_cast<u16>(index)))
                    << (layered ? "layered" : "painted") << " x=" << x << " y=" << y;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, AffineOverText, ::testing::ValuesIn(kAffineCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The reference point advances only on drawn lines with BG2 shown, in the tiled and the
// bitmap modes alike: a frame with BG2 off leaves it where the frame's start put it.
TEST_F(VideoMachine, AffineReferenceMovesOnlyOnDrawnLines) {
    SetIo(0x0C, 0x0000);
    SetIo(0x22, 0x80); // PB
    for (u16 mode : {1, 3, 4, 5}) {
        SCOPED_TRACE(mode);
        SetIo(0x00, static_cast<u16>(0x0400 | mode));
        DrawFrame();
        EXPECT_EQ(Machine.Bg2RefX, 160 * 0x80);
        SetIo(0x00, mode); // BG2 off: no movement
        DrawFrame();
        EXPECT_EQ(Machine.Bg2RefX, 0);
    }
}

TEST_F(VideoMachine, BitmapModesWithoutBg2ShowTheBackdrop) {
    SetColour(0, 0x1234);
    for (u16 dispcnt : {u16(0x0003), u16(0x0004), u16(0x0005)}) {
        SetIo(0x00, dispcnt);
        DrawFrame();
        EXPECT_EQ(Pixel(0, 0), HostColour(0x1234));
        EXPECT_EQ(Pixel(239, 159), HostColour(0x1234));
    }
}

// BG2 of a bitmap mode: mode 3 (240 x 160 colours), mode 4 (240 x 160 indices, frame 0 or
// 1) or mode 5 (160 x 128 colours, page 0 or 1), through the transform from the reference
// point, with BG2CNT's mosaic bit set when mosaic is not 0.
struct BitmapCase {
    const char* name;
    u16 dispcnt;
    i16 pa, pb, pc, pd;
    i32 refX, refY;
    u16 mosaic;
};

// The Vram offset of the texel at screen pixel (x, line), or -1 outside the bitmap.
int ModelBitmapOffset(const BitmapCase& c, u32 x, u32 line) {
    const u32 mode = c.dispcnt & 7;
    const u32 width = mode == 5 ? 160 : 240, height = mode == 5 ? 128 : 160, bytes = mode == 4 ? 1 : 2;
    const u32 frame = mode != 3 && (c.dispcnt & 0x10) ? 0xA000 : 0;
    if (c.mosaic) {
        line -= line % (((c.mosaic >> 4) & 15) + 1);
        x -= x % ((c.mosaic & 15) + 1);
    }
    i64 px = i64(c.refX) + i64(line) * c.pb + i64(x) * c.pa;
    i64 py = i64(c.refY) + i64(line) * c.pd + i64(x) * c.pc;
    if (px < 0 || py < 0 || (px >> 8) >= width || (py >> 8) >= height) {
        return -1;
    }
    return int(frame + bytes * u32((py >> 8) * width + (px >> 8)));
}

// The colour shown: the bitmap's, or the backdrop outside it and (mode 4) at index 0.
u16 ModelBitmapColour(const BitmapCase& c, u32 x, u32 line) {
    int at = ModelBitmapOffset(c, x, line);
    if (at < 0) {
        return 0x7FFF;
    }
    if ((c.dispcnt & 7) == 4) {
        return Machine.Vram[at] ? Machine.Vram[at] : 0x7FFF;
    }
    return static_cast<u16>(Machine.Vram[at] | Machine.Vram[at + 1] << 8);
}

using BitmapBackground = VideoCaseTest<BitmapCase>;

// Drawn alone and under a window that shows everything (layered), every pixel as modelled.
TEST_P(BitmapBackground, ShowsTheBitmapThroughTheTransformAndTheBackdropAround) {
    const BitmapCase& c = GetParam();
    FillVramRandom(0, 0x14000, 5);
    IdentityPalettes();
    SetColour(0, 0x7FFF);
    SetIo(0x0C, c.mosaic ? 0x0040 : 0);
    SetIo(0x4C, c.mosaic);
    SetBg2Transform(c.pa, c.pb, c.pc, c.pd, c.refX, c.refY);
    for (bool windowed : {false, true}) {
        if (windowed) {
            OpenWholeScreenWindow(c.dispcnt);
        } else {
            SetIo(0x00, c.dispcnt);
        }
        DrawFrame();
        for (u32 y = 0; y < 160; ++y) {
            for (u32 x = 0; x < kScreenWidth; ++x) {
                ASSERT_EQ(Pixel(x, y), HostColour(ModelBitmapColour(c, x, y)))
                    << (windowed ? "windowed" : "plain") << " x=" << x << " y=" << y;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BitmapBackground,
    ::testing::Values(
        BitmapCase{"Mode3", 0x0403, 0x100, 0, 0, 0x100, 0, 0, 0},
        // The reference point moves the bitmap even without rotation or scaling.
        BitmapCase{"Mode3Scrolled", 0x0403, 0x100, 0, 0, 0x100, -40 * 256, 21 * 256, 0},
        BitmapCase{"Mode3RotatedAndScaled", 0x0403, 177, 102, -102, 177, 20 * 256, -30 * 256, 0},
        BitmapCase{"Mode3Mosaic", 0x0403, 0x100, 0, 0, 0x100, 3 * 256, 0, 0x0023},
        BitmapCase{"Mode4", 0x0404, 0x100, 0, 0, 0x100, 0, 0, 0},
        BitmapCase{"Mode4Frame1", 0x0414, 0x100, 0, 0, 0x100, 0, 0, 0},
        BitmapCase{"Mode4ScrolledByBg2X", 0x0404, 0x100, 0, 0, 0x100, 77 * 256, 0, 0},
        BitmapCase{"Mode4ScaledPastRightEdge", 0x0404, 0x100, 0, 0, 0x80, 239 * 256, 0, 0},
        BitmapCase{"Mode4HalfSpeed", 0x0414, 0x80, 0, 0, 0x100, 10 * 256, 0, 0},
        BitmapCase{"Mode4RotatedWithMosaic", 0x0414, 0xF0, 0x30, -0x20, 0xE0, 50 * 256, -20 * 256, 0x0032},
        BitmapCase{"Mode5Page0", 0x0405, 0x100, 0, 0, 0x100, 0, 0, 0},
        BitmapCase{"Mode5Page1", 0x0415, 0x100, 0, 0, 0x100, 0, 0, 0},
        BitmapCase{"Mode5Scrolled", 0x0405, 0x100, 0, 0, 0x100, -40 * 256, -16 * 256, 0},
        BitmapCase{"Mode5RotatedAndScaled", 0x0415, 177, 102, -102, 177, 20 * 256, -30 * 256, 0},
        BitmapCase{"Mode5Mirrored", 0x0405, -0x100, 0, 0, 0x100, 200 * 256, 0, 0},
        BitmapCase{"Mode5Mosaic", 0x0405, 0x100, 0, 0, 0x100, 3 * 256, 0, 0x0023},
        // Far outside, on both sides.
        BitmapCase{"Mode3FarOutside", 0x0403, 0x7FFF, 0, 0x7FFF, 0, (1 << 27) - 1, -(1 << 27), 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Object tiles below 512 share Vram with the bitmaps and show nothing in modes 3-5: a 16 x 8
// sprite from tile 511 shows only its right half, from tile 512 all of it; mode 0 shows both.
TEST_F(VideoMachine, BitmapModesShowObjectTilesFrom512Only) {
    SetColour(0, 0x7FFF);
    SetColour(256 + 1, 0x001F);
    for (u32 i = 0; i < 3 * 32; ++i) {
        PutVram8(0x13FE0 + i, 0x11); // tiles 511-513: every pixel colour 1
    }
    PutOam16(0, 0x4000 | 10); // y 10, 16 x 8
    PutOam16(2, 100);         // x 100
    PutOam16(4, 511);
    PutOam16(8, 0x4000 | 30); // y 30
    PutOam16(10, 100);
    PutOam16(12, 512);
    for (u16 mode : {0, 3, 4, 5}) {
        SCOPED_TRACE(mode);
        SetIo(0x00, static_cast<u16>(0x1040 | mode)); // objects on, 1D mapping, BG2 off
        DrawFrame();
        EXPECT_EQ(Pixel(104, 12), HostColour(mode == 0 ? 0x001F : 0x7FFF)); // tile 511
        EXPECT_EQ(Pixel(112, 12), HostColour(0x001F));                      // tile 512
        EXPECT_EQ(Pixel(104, 32), HostColour(0x001F));
        EXPECT_EQ(Pixel(112, 32), HostColour(0x001F));
    }
}

// A sprite of lower priority than BG2 shows only where the mode 5 bitmap does not reach.
TEST_F(VideoMachine, Mode5SpriteBehindTheBitmapShowsOutsideIt) {
    SetColour(0, 0x7FFF);
    SetColour(256 + 1, 0x001F);
    for (u32 i = 0; i < 32; ++i) {
        PutVram8(0x14000 + i, 0x11); // tile 512: every pixel colour 1
    }
    for (u32 i = 0; i < 160 * 128; ++i) {
        PutVram16(2 * i, 0x03E0);
    }
    PutOam16(0, 124);           // y = 124, 8 x 8
    PutOam16(2, 156);           // x = 156: straddles the bitmap's corner at (160, 128)
    PutOam16(4, 512 | 1 << 10); // tile 512, priority 1 (BG2 has 0)
    SetIo(0x00, 0x1405);
    DrawFrame();
    EXPECT_EQ(Pixel(157, 125), HostColour(0x03E0)); // inside: the bitmap
    EXPECT_EQ(Pixel(161, 125), HostColour(0x001F)); // right of it: the sprite
    EXPECT_EQ(Pixel(157, 129), HostColour(0x001F)); // below it: the sprite
    EXPECT_EQ(Pixel(170, 125), HostColour(0x7FFF)); // neither: the backdrop
}

} // namespace
