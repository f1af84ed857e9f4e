// Rotation/scaling backgrounds against a per-pixel model (wrap, bounds, reference point
// stepping, mosaic) and the bitmap modes 3, 4 and 5.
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

// The reference point advances only on drawn lines: a frame that is not drawn leaves it
// where the frame's start put it, and the next drawn frame reloads it.
TEST_F(VideoMachine, AffineReferenceMovesOnlyOnDrawnLines) {
    SetIo(0x0C, 0x0000);
    SetIo(0x22, 0x80); // PB
    SetIo(0x00, 0x0401);
    DrawFrame();
    EXPECT_EQ(Machine.Bg2RefX, 160 * 0x80);
    SetIo(0x00, 0x0001); // BG2 off: no movement
    DrawFrame();
    EXPECT_EQ(Machine.Bg2RefX, 0);
}

TEST_F(VideoMachine, Mode3CopiesDirectColourRegardlessOfTransformAndWindows) {
    FillVramRandom(0, 240 * 160 * 2, 77);
    SetIo(0x20, 0x40);
    SetIo32(0x28, 5000);
    for (u16 dispcnt : {u16(0x0403), u16(0x2403)}) { // without and with WIN0
        SetIo(0x00, dispcnt);
        DrawFrame();
        for (u32 y = 0; y < kScreenHeight; ++y) {
            for (u32 x = 0; x < kScreenWidth; ++x) {
                u32 at = (y * 240 + x) * 2;
                u16 c = static_cast<u16>(Machine.Vram[at] | Machine.Vram[at + 1] << 8);
                ASSERT_EQ(Pixel(x, y), HostColour(c)) << std::hex << dispcnt << " x=" << x << " y=" << y;
            }
        }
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

struct Mode4Case {
    const char* name;
    u16 dispcnt;
    i16 pa, pb, pc, pd;
    i32 refX;
    // The frame, row and column shown at screen pixel x of line 0, or -1 for outside.
    int frame;
    int column(u32 x) const {
        if (pa == 0x100 && pb == 0 && pc == 0 && pd == 0x100) {
            return int(x);
        }
        i64 X = i64(refX) + i64(x) * pa;
        return X < 0 || (X >> 8) >= 240 ? -1 : int(X >> 8);
    }
};

using Mode4 = VideoCaseTest<Mode4Case>;

TEST_P(Mode4, ShowsTheSelectedFrameThroughTheTransform) {
    const Mode4Case& c = GetParam();
    for (u32 i = 0; i < 240; ++i) {
        PutVram8(i, static_cast<u8>(1 + i % 200));
        PutVram8(0xA000 + i, static_cast<u8>(201 + i % 50));
    }
    IdentityPalettes();
    SetColour(0, 0x7FFF);
    SetBg2Transform(c.pa, c.pb, c.pc, c.pd, c.refX, 0);
    SetIo(0x00, c.dispcnt);
    DrawFrame();
    for (u32 x = 0; x < kScreenWidth; ++x) {
        int col = c.column(x);
        u16 expected = col < 0 ? 0x7FFF : Machine.Vram[(c.frame ? 0xA000 : 0) + col];
        ASSERT_EQ(Pixel(x, 0), HostColour(expected)) << "x=" << x;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Mode4,
    ::testing::Values(Mode4Case{"Identity", 0x0404, 0x100, 0, 0, 0x100, 0, 0},
                      // The identity transform ignores BG2X.
                      Mode4Case{"IdentityIgnoresBg2X", 0x0404, 0x100, 0, 0, 0x100, 77 * 256, 0},
                      Mode4Case{"Frame1", 0x0414, 0x100, 0, 0, 0x100, 0, 1},
                      Mode4Case{"ScaledPastRightEdge", 0x0404, 0x100, 0, 0, 0x80, 239 * 256, 0},
                      Mode4Case{"HalfSpeed", 0x0414, 0x80, 0, 0, 0x100, 10 * 256, 1}),
    [](const auto& info) { return std::string(info.param.name); });

struct Mode5Case {
    const char* name;
    u16 dispcnt;
    i16 pa, pb, pc, pd;
    i32 refX, refY;
    u16 mosaic; // with BG2CNT's mosaic bit set when not 0
};

// Mode 5 direct colour at screen pixel (x, line), or -1 outside the 160 x 128 bitmap.
int ModelMode5Pixel(const Mode5Case& c, u32 x, u32 line) {
    if (c.mosaic) {
        line -= line % (((c.mosaic >> 4) & 15) + 1);
        x -= x % ((c.mosaic & 15) + 1);
    }
    i64 px = i64(c.refX) + i64(line) * c.pb + i64(x) * c.pa;
    i64 py = i64(c.refY) + i64(line) * c.pd + i64(x) * c.pc;
    if (px < 0 || py < 0 || (px >> 8) >= 160 || (py >> 8) >= 128) {
        return -1;
    }
    u32 at = ((c.dispcnt & 0x10) ? 0xA000 : 0) + 2 * u32((py >> 8) * 160 + (px >> 8));
    return Machine.Vram[at] | Machine.Vram[at + 1] << 8;
}

using Mode5 = VideoCaseTest<Mode5Case>;

TEST_P(Mode5, ShowsTheSelectedPageThroughTheTransformWithTheBackdropAround) {
    const Mode5Case& c = GetParam();
    FillVramRandom(0, 0x14000, 5);
    SetColour(0, 0x7FFF);
    SetIo(0x0C, c.mosaic ? 0x0040 : 0);
    SetIo(0x4C, c.mosaic);
    SetBg2Transform(c.pa, c.pb, c.pc, c.pd, c.refX, c.refY);
    SetIo(0x00, c.dispcnt);
    DrawFrame();
    for (u32 y = 0; y < 160; ++y) {
        for (u32 x = 0; x < kScreenWidth; ++x) {
            int colour = ModelMode5Pixel(c, x, y);
            u16 expected = colour < 0 ? 0x7FFF : u16(colour);
            ASSERT_EQ(Pixel(x, y), HostColour(expected)) << "x=" << x << " y=" << y;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Mode5,
    ::testing::Values(Mode5Case{"Page0", 0x0405, 0x100, 0, 0, 0x100, 0, 0, 0},
                      Mode5Case{"Page1", 0x0415, 0x100, 0, 0, 0x100, 0, 0, 0},
                      // The reference point moves the bitmap even without rotation or scaling.
                      Mode5Case{"Scrolled", 0x0405, 0x100, 0, 0, 0x100, -40 * 256, -16 * 256, 0},
                      Mode5Case{"RotatedAndScaled", 0x0415, 177, 102, -102, 177, 20 * 256, -30 * 256, 0},
                      Mode5Case{"Mirrored", 0x0405, -0x100, 0, 0, 0x100, 200 * 256, 0, 0},
                      Mode5Case{"Mosaic", 0x0405, 0x100, 0, 0, 0x100, 3 * 256, 0, 0x0023}),
    [](const auto& info) { return std::string(info.param.name); });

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
