// Windows and colour effects on a fixed scene: BG0 (priority 0) and BG1 (priority 1) opaque
// on the left half only, BG2 (priority 2) opaque everywhere, a sprite and the backdrop.
#include "video_scene.h"

#include "core/machine_state.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace scene;

namespace {

constexpr u16 kBg0 = 0x7C1F, kBg1 = 0x03E0, kBg2 = 0x0C63, kBackdrop = 0x1084, kSprite = 0x5EF7;

// The colour arithmetic, field by field on 5-bit emulated colours.
u16 Fields(u16 a, u16 b, u32 (*f)(u32, u32)) {
    u16 out = 0;
    for (u32 shift : {0u, 5u, 10u}) {
        out |= static_cast<u16>(std::min(31u, f((a >> shift) & 31, (b >> shift) & 31)) << shift);
    }
    return HostColour(out);
}

u32 eva, evb, evy;
u16 Blend(u16 a, u16 b) {
    return Fields(a, b, [](u32 x, u32 y) { return (x * eva + y * evb) >> 4; });
}
u16 Bright(u16 c) {
    return Fields(c, 0, [](u32 x, u32) { return (16 * x + (31 - x) * evy) >> 4; });
}
u16 Dark(u16 c) {
    return Fields(c, 0, [](u32 x, u32) { return x * (16 - evy) >> 4; });
}

class WindowsAndEffects : public VideoMachine {
protected:
    void SetUp() override {
        VideoMachine::SetUp();
        SetColour(0, kBackdrop);
        SetColour(0x01, kBg0);
        SetColour(0x12, kBg1);
        SetColour(0x23, kBg2);
        SetColour(256 + 4, kSprite);
        // Tiles 1-3 solid in colours 1-3; BG0/BG1 maps fill columns 0-14, BG2's all.
        for (u32 t = 1; t < 4; ++t) {
            for (u32 i = 0; i < 32; ++i) {
                PutVram8(t * 32 + i, static_cast<u8>(t * 0x11));
            }
        }
        for (u32 e = 0; e < 1024; ++e) {
            bool left = e % 32 < 15;
            PutVram16(0xE000 + 2 * e, left ? 0x0001 : 0);
            PutVram16(0xE800 + 2 * e, left ? 0x1002 : 0);
            PutVram16(0xF000 + 2 * e, 0x2003);
        }
        for (u32 i = 0; i < 32; ++i) {
            PutVram8(0x10000 + 32 + i, 0x44);
        }
        for (u32 entry = 0; entry < 128; ++entry) {
            PutOam16(entry * 8, 0x0200);
        }
        SetIo(0x08, 0x1C00);
        SetIo(0x0A, 0x1D01);
        SetIo(0x0C, 0x1E02);
    }
    // Sprite `entry`, 64x64 16-colour of tile 1 everywhere (2D mapping), at (x, y).
    void Sprite(u32 entry, u32 x, u32 y, u32 priority, u32 mode) {
        for (u32 row = 0; row < 8; ++row) {
            for (u32 col = 0; col < 8; ++col) {
                // 2D mapping: tile row r starts 32 tiles on.
                for (u32 i = 0; i < 32; ++i) {
                    PutVram8(0x10000 + (1 + row * 32 + col) * 32 + i, 0x44);
                }
            }
        }
        PutOam16(entry * 8, static_cast<u16>(y | mode << 10));
        PutOam16(entry * 8 + 2, static_cast<u16>(x | 0xC000));
        PutOam16(entry * 8 + 4, static_cast<u16>(1 | priority << 10));
    }
    void Effects(u16 bldcnt, u16 bldalpha, u16 bldy) {
        SetIo(0x50, bldcnt);
        SetIo(0x52, bldalpha);
        SetIo(0x54, bldy);
        eva = std::min(16u, bldalpha & 0x1Fu);
        evb = std::min(16u, (bldalpha >> 8) & 0x1Fu);
        evy = std::min(16u, bldy & 0x1Fu);
    }
};

// Alpha blending and the brightness effects at the left half (BG0 over BG1 over BG2) and
// the right half (BG2 only), with weights at both ends of their range.
TEST_F(WindowsAndEffects, BlendAndBrightness) {
    struct Case {
        u16 bldcnt, bldalpha, bldy;
        u16 (*left)();
        u16 (*right)();
    };
    auto bg0 = [] { return HostColour(kBg0); };
    auto bg2 = [] { return HostColour(kBg2); };
    const Case cases[] = {
        // BG0 onto BG1; BG2 is not a first target.
        {0x0241, 0x0808, 0, [] { return Blend(kBg0, kBg1); }, bg2},
        // The layer right below BG0 is BG1, which is not a second target: no blend.
        {0x0441, 0x1F1F, 0, bg0, bg2},
        // BG2 first target but covered on the left; on the right nothing second below it.
        {0x0204, 0x040C, 0, bg0, bg2},
        {0x2044, 0x070A, 0, bg0, [] { return Blend(kBg2, kBackdrop); }},
        {0x0081, 0, 0x10, [] { return Bright(kBg0); }, bg2},
        {0x00C1, 0, 0x08, [] { return Dark(kBg0); }, bg2},
        {0x00E4, 0, 0x00, bg0, bg2},
        // The backdrop is a target, but no pixel shows it.
        {0x00A0, 0, 0x08, bg0, bg2},
    };
    SetIo(0x00, 0x0700);
    for (const Case& c : cases) {
        Effects(c.bldcnt, c.bldalpha, c.bldy);
        DrawFrame();
        EXPECT_EQ(Pixel(10, 10), c.left()) << std::hex << c.bldcnt;
        EXPECT_EQ(Pixel(200, 10), c.right()) << std::hex << c.bldcnt;
    }
}

TEST_F(WindowsAndEffects, FullWeightsClampAtWhite) {
    SetColour(0x01, 0x7FFF);
    SetColour(0x12, 0x7FFF);
    Effects(0x0241, 0x1010, 0);
    SetIo(0x00, 0x0300);
    DrawFrame();
    EXPECT_EQ(Pixel(10, 10), HostColour(0x7FFF));
}

TEST_F(WindowsAndEffects, BrightnessOfTheBackdropAtEvy0816) {
    SetIo(0x00, 0x0100); // BG0 only: the right half shows the backdrop
    for (u16 bldy : {0, 8, 16}) {
        for (u16 effect : {0x80, 0xC0}) {
            Effects(static_cast<u16>(0x20 | effect), 0, bldy);
            DrawFrame();
            u16 expected = effect == 0x80 ? Bright(kBackdrop) : Dark(kBackdrop);
            EXPECT_EQ(Pixel(200, 10), expected) << bldy << " " << effect;
            EXPECT_EQ(Pixel(10, 10), HostColour(kBg0));
        }
    }
}

// A sprite of priority 1 between BG0 (first target) and BG1 (second target).
TEST_F(WindowsAndEffects, SpriteBetweenBlendedLayers) {
    Sprite(0, 0, 0, 1, 0);
    SetIo(0x00, 0x1300);
    Effects(0x0241, 0x0A06, 0);
    DrawFrame();
    EXPECT_EQ(Pixel(10, 10), Blend(kBg0, kBg1)); // OBJ not a second target: BG1 is taken
    Effects(0x1241, 0x0A06, 0);
    DrawFrame();
    EXPECT_EQ(Pixel(10, 10), Blend(kBg0, kSprite));
}

// A semi-transparent sprite blends with the layer below when that is a second target, under
// every effect; without a second target below it shows as it is.
TEST_F(WindowsAndEffects, SemiTransparentSprites) {
    Sprite(0, 0, 0, 0, 1);
    Sprite(1, 176, 0, 0, 1);
    SetIo(0x00, 0x1100); // BG0 on the left, the backdrop on the right
    struct Case {
        u16 bldcnt;
        u16 left, right;
    };
    Effects(0, 0x0A06, 0x08);
    const Case cases[] = {
        {0x2000, HostColour(kSprite), Blend(kSprite, kBackdrop)},  // none, backdrop second
        {0x0100, Blend(kSprite, kBg0), HostColour(kSprite)},       // none, BG0 second
        {0x0000, HostColour(kSprite), HostColour(kSprite)},        // no second target
        {0x2050, HostColour(kSprite), Blend(kSprite, kBackdrop)},  // alpha
        {0x0090, Bright(kSprite), Bright(kSprite)},                // brighten, OBJ first, no second
        {0x21D0, Blend(kSprite, kBg0), Blend(kSprite, kBackdrop)}, // darken, blend wins
    };
    for (const Case& c : cases) {
        Effects(c.bldcnt, 0x0A06, 0x08);
        DrawFrame();
        EXPECT_EQ(Pixel(10, 10), c.left) << std::hex << c.bldcnt;
        EXPECT_EQ(Pixel(200, 10), c.right) << std::hex << c.bldcnt;
    }
}

struct WindowCase {
    const char* name;
    u16 dispcnt;
    u16 win0h, win0v, win1h, win1v, winin, winout;
    // Expected at (x, 10) for x = 40, 80, 120, 200, 239: 0 = BG0/BG2 as without windows,
    // 1 = backdrop (layers disabled there), 2 = BG2 only (BG0 disabled there).
    int expect[5];
};

using Windows = VideoCaseTest<WindowCase>;

TEST_P(Windows, RegionsSelectLayers) {
    const WindowCase& c = GetParam();
    SetColour(0, kBackdrop);
    SetColour(0x01, kBg0);
    SetColour(0x23, kBg2);
    for (u32 t = 1; t < 4; t += 2) {
        for (u32 i = 0; i < 32; ++i) {
            PutVram8(t * 32 + i, static_cast<u8>(t * 0x11));
        }
    }
    for (u32 e = 0; e < 1024; ++e) {
        PutVram16(0xE000 + 2 * e, 0x0001);
        PutVram16(0xF000 + 2 * e, 0x2003);
    }
    SetIo(0x08, 0x1C00);
    SetIo(0x0C, 0x1E02);
    SetIo(0x40, c.win0h);
    SetIo(0x44, c.win0v);
    SetIo(0x42, c.win1h);
    SetIo(0x46, c.win1v);
    SetIo(0x48, c.winin);
    SetIo(0x4A, c.winout);
    SetIo(0x00, c.dispcnt);
    DrawFrame();
    const u32 xs[5] = {40, 80, 120, 200, 239};
    const u16 colours[3] = {HostColour(kBg0), HostColour(kBackdrop), HostColour(kBg2)};
    for (u32 i = 0; i < 5; ++i) {
        EXPECT_EQ(Pixel(xs[i], 10), colours[c.expect[i]]) << "x=" << xs[i];
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Windows,
    ::testing::Values(
        // WIN0 over 60-130, lines 0-100: outside shows nothing.
        WindowCase{"Win0", 0x2500, 0x3C82, 0x0064, 0, 0, 0x0005, 0x0000, {1, 0, 0, 1, 1}},
        WindowCase{"Win0LeftNotBelowRight", 0x2500, 0x6432, 0x0064, 0, 0, 0x0005, 0x0000, {1, 1, 1, 1, 1}},
        WindowCase{"Win0TopEqualsBottom", 0x2500, 0x3C82, 0x1414, 0, 0, 0x0005, 0x0000, {1, 1, 1, 1, 1}},
        WindowCase{"Win0BelowTheLine", 0x2500, 0x3C82, 0x0B64, 0, 0, 0x0005, 0x0000, {1, 1, 1, 1, 1}},
        // Right edge 255 reaches the last pixel.
        WindowCase{"RightEdgeBeyond240", 0x2500, 0xB4FF, 0x00A0, 0, 0, 0x0004, 0x0005, {0, 0, 0, 2, 2}},
        // WIN1 over 100-220 shows BG2 only; WIN0 over 60-130 wins where they overlap.
        WindowCase{"Win0OverWin1", 0x6500, 0x3C82, 0x00A0, 0x64DC, 0x00A0, 0x0405, 0x0000, {1, 0, 0, 2, 1}},
        WindowCase{"Win1Alone", 0x4500, 0x3C82, 0x00A0, 0x64DC, 0x00A0, 0x0405, 0x0001, {0, 0, 2, 2, 0}},
        WindowCase{"OutsideHidesBg2", 0x2500, 0x0000, 0x0000, 0, 0, 0x0000, 0x0001, {0, 0, 0, 0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

// An OBJ-window sprite marks the region its opaque pixels cover; it is not drawn itself.
TEST_F(WindowsAndEffects, ObjWindowRegion) {
    Sprite(0, 80, 0, 0, 2);
    SetIo(0x4A, 0x0401); // outside: BG0 only; OBJ window: BG2 only
    SetIo(0x00, 0x9500);
    DrawFrame();
    EXPECT_EQ(Pixel(10, 10), HostColour(kBg0));       // outside, BG0 shows
    EXPECT_EQ(Pixel(100, 10), HostColour(kBg2));      // OBJ window
    EXPECT_EQ(Pixel(200, 10), HostColour(kBackdrop)); // outside, no BG0 there
    EXPECT_EQ(Pixel(100, 100), HostColour(kBg0));     // below the sprite: outside again
}

// Regions without the object bit hide sprites; without the effect bit they show layers
// unblended, semi-transparent sprites included.
TEST_F(WindowsAndEffects, RegionObjectAndEffectBits) {
    Sprite(0, 0, 0, 0, 1);
    Effects(0x0100 | 0x40, 0x0808, 0);
    SetIo(0x40, 0x0020); // WIN0 over 0-31: BG0 and objects, no effects
    SetIo(0x44, 0x00A0);
    SetIo(0x48, 0x0011);
    SetIo(0x4A, 0x0021); // outside: BG0 and effects, no objects
    SetIo(0x00, 0x3100);
    DrawFrame();
    EXPECT_EQ(Pixel(10, 10), HostColour(kSprite));
    EXPECT_EQ(Pixel(40, 10), HostColour(kBg0));
}

} // namespace
