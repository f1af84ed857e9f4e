// Golden frames of windows and colour effects: WIN0 and WIN1 with their edges, inactive
// windows, the OBJ window, semi-transparent sprites with and without a second target, alpha
// blending between layers, mode 4 with a window, and brightness bands at EVY 0, 8 and 16.
#include "golden_tiles.h"
#include "video_scene.h"

#include "core/machine_state.h"

#include <gtest/gtest.h>

using namespace scene;

namespace {

constexpr u16 kSemiTransparent = 0x0400, kObjWindow = 0x0800;

class GoldenEffects : public VideoMachine {
protected:
    void SetUp() override {
        VideoMachine::SetUp();
        ObjectPalette();
        HideSprites();
        ArrowsOverGradients();
    }
    void Effects(u16 bldcnt, u16 bldalpha, u16 bldy) {
        SetIo(0x50, bldcnt);
        SetIo(0x52, bldalpha);
        SetIo(0x54, bldy);
    }
    void Windows(u16 win0h, u16 win0v, u16 win1h, u16 win1v, u16 winin, u16 winout) {
        SetIo(0x40, win0h);
        SetIo(0x44, win0v);
        SetIo(0x42, win1h);
        SetIo(0x46, win1v);
        SetIo(0x48, winin);
        SetIo(0x4A, winout);
    }
    // Over a bitmap mode (DISPCNT dispcnt): a row of semi-transparent sprites at semiY and
    // one of plain sprites at plainY, and WIN0 over 60-179 x 30-139 with everything inside
    // and brightening as the effect (BG2 and OBJ first targets, BG2 second); outside only
    // BG2 and objects, without effects.
    void DrawBitmapSpritesAndWindow(SpriteScene& s, u32 semiY, u32 plainY, u16 dispcnt) {
        SpriteGrid(s, semiY, kSemiTransparent);
        SpriteGrid(s, plainY, 0);
        Windows(0x3CB4, 0x1E8C, 0, 0, 0x003F, 0x0014);
        Effects(0x0494, 0x0808, 6);
        SetIo(0x00, dispcnt);
        DrawFrame();
    }
    // A grid of 32 x 32 glyph sprites at priority 0 with the given attribute 0 bits.
    void SpriteGrid(SpriteScene& s, u32 y, u16 attr0) {
        for (u32 x = 8; x < 240; x += 40) {
            s.Add(x, y, 2, attr0, 0, 0);
        }
    }
};

// WIN0 (40-119 x 20-99): BG0 and objects. WIN1 (100 to a right edge of 250, lines 60-139):
// BG1 and objects, brightened; WIN0 wins where they overlap. Outside: both backgrounds, no
// objects, no effects. Made inactive (WIN0 with its left edge right of its right edge, WIN1
// with its top below its bottom), the windows leave the whole frame to the outside region:
// there is no wrap-around.
struct WindowScene {
    const char* name;
    u16 win0h, win0v, win1h, win1v;
    u64 hash;
};

class GoldenWindows : public GoldenEffects, public ::testing::WithParamInterface<WindowScene> {};

TEST_P(GoldenWindows, RegionsAndEdges) {
    const WindowScene& w = GetParam();
    SpriteScene s(true);
    SpriteGrid(s, 30, 0);
    SpriteGrid(s, 100, 0);
    Windows(w.win0h, w.win0v, w.win1h, w.win1v, 0x3211, 0x0003);
    Effects(0x0082, 0, 8);
    SetIo(0x00, 0x7340);
    DrawFrame();
    ExpectGolden(w.name, w.hash);
}

INSTANTIATE_TEST_SUITE_P(Scenes, GoldenWindows,
                         ::testing::Values(WindowScene{"windows_regions_edges", 0x2878, 0x1464, 0x64FA,
                                                       0x3C8C, 0x96712156a87483a4ull},
                                           WindowScene{"windows_inactive", 0xC828, 0x1464, 0x64FA, 0x8C3C,
                                                       0xb28be6b633a5b1e1ull}),
                         [](const auto& info) { return std::string(info.param.name); });

// OBJ-window sprites (a regular and a rotated one, not drawn themselves) open a region that
// shows both backgrounds and the sprites, BG1 darkened; outside shows BG1 alone. WIN0 over
// the right half of the second OBJ-window sprite shows only sprites and the backdrop.
TEST_F(GoldenEffects, ObjWindow) {
    PutAffineGroup(0, 222, 128, -128, 222); // 30 degrees
    SpriteScene s(true);
    s.Add(16, 16, 3, kObjWindow, 0, 0);
    s.Add(120, 24, 3, kObjWindow | 0x0300, 0, 0);
    SpriteGrid(s, 64, 0);
    Windows(0xB4F0, 0x00A0, 0, 0, 0x0010, 0x3302);
    Effects(0x00C2, 0, 8);
    SetIo(0x00, 0xB340);
    DrawFrame();
    ExpectGolden("obj_window", 0x1830cb8547d57861ull);
}

// BG1 on the left half only, a second target; the backdrop on the right is none. Rows of
// semi-transparent sprites (top: priority 0; bottom: priority 3, under BG1) and of normal
// ones (middle). With no effect selected, semi-transparent sprites blend only where a second
// target lies below them; with darkening (OBJ first target) the rest are darkened.
TEST_F(GoldenEffects, SemiTransparentSprites) {
    for (u32 e = 0; e < 1024; ++e) {
        if (e % 32 >= 15) {
            PutVram16(0xF000 + 2 * e, 0);
        }
    }
    SpriteScene s(true);
    SpriteGrid(s, 8, kSemiTransparent);
    SpriteGrid(s, 60, 0);
    for (u32 x = 8; x < 240; x += 40) {
        s.Add(x, 112, 2, kSemiTransparent, 0, 3);
    }
    SetIo(0x00, 0x1240);
    Effects(0x0200, 0x0808, 8);
    DrawFrame();
    ExpectGolden("semi_transparent_no_effect", 0xa3d6dbbb71966420ull);
    Effects(0x02D0, 0x0808, 8);
    DrawFrame();
    ExpectGolden("semi_transparent_darken", 0xcd11a01e54bf9e20ull);
}

// Alpha blending of BG0's arrows (first target) onto BG1 and the sprites (second targets).
// Sprites of priority 2 lie between the two backgrounds: an arrow over one blends with the
// sprite. Priority 0 sprites are not first targets and stay opaque unless semi-transparent.
TEST_F(GoldenEffects, AlphaBetweenLayers) {
    SpriteScene s(true);
    for (u32 x = 8; x < 240; x += 40) {
        s.Add(x, 8, 2, 0, 0, 2);
    }
    SpriteGrid(s, 60, 0);
    SpriteGrid(s, 112, kSemiTransparent);
    SetIo(0x00, 0x1340);
    Effects(0x1241, 0x060A, 0);
    DrawFrame();
    ExpectGolden("alpha_between_layers", 0x91885f26cee98002ull);
}

// Mode 4 with sprites (tiles from 512, as bitmap modes need) and WIN0: inside, the bitmap
// and sprites are brightened and the semi-transparent sprites blend with the bitmap; outside,
// no effects.
TEST_F(GoldenEffects, BitmapWithWindowAndEffects) {
    GradientPalette();
    for (u32 y = 0; y < 160; ++y) {
        for (u32 x = 0; x < 240; ++x) {
            PutVram8(y * 240 + x, static_cast<u8>((x + 2 * y) / 3 % 200 + 16));
        }
    }
    SpriteScene s(true, 512);
    DrawBitmapSpritesAndWindow(s, 20, 90, 0x3444);
    ExpectGolden("mode4_window_effects", 0xd53f1be1c208208aull);
}

// Mode 5 page 1 moved to the middle of the screen (BG2X/BG2Y), with sprites (tiles from 512,
// as bitmap modes need) across its edges and WIN0 as in the mode 4 scene: inside, the
// bitmap and the sprites are brightened and the semi-transparent sprites blend with the
// bitmap (not with the backdrop around it); outside, no effects.
TEST_F(GoldenEffects, Mode5WithSpritesWindowAndEffects) {
    PutMode5Picture(1);
    SetColour(0, 0x2880);
    SetBg2Transform(0x100, 0, 0, 0x100, -40 * 256, -16 * 256);
    SpriteScene s(true, 512);
    DrawBitmapSpritesAndWindow(s, 4, 120, 0x3455);
    ExpectGolden("mode5_sprites_window_effects", 0x6c57de5d7b10a474ull);
}

// A test program changes BLDCNT and BLDY from an HBlank interrupt: six bands of brighten and
// darken at EVY 0, 8 and 16 over colour ramps, and the backdrop (no target) below.
TEST(GoldenProgram, BrightnessBands) {
    ExpectGoldenProgram("video_brightness_bands", "brightness_bands", 2, true, "26ef3ea68be94e85");
}

} // namespace
