// Sprites: one sprite at a time against a per-pixel model of placement and texel lookup
// (shapes, sizes, flips, wrap, mosaic, mappings, affine and double size), then the rules
// between sprites and with the backgrounds.
#include "golden_tiles.h"
#include "video_scene.h"

#include "core/machine_state.h"

#include <gtest/gtest.h>

using namespace scene;

namespace {

struct SpriteCase {
    const char* name;
    u16 attr0, attr1, attr2;
    u16 dispcnt; // mapping bit 6
    u16 mosaic;
    i16 pa, pb, pc, pd; // parameter group 0
};

u32 Vram8(u32 offset) {
    return offset < kVramSize ? Machine.Vram[offset] : 0;
}

// The sprite's object palette index at screen (x, line), or 0.
u32 ModelSpritePixel(const SpriteCase& s, u32 x, u32 line) {
    u32 shape = (s.attr0 >> 14) * 4 + (s.attr1 >> 14);
    u32 w = kSpriteWidths[shape], h = kSpriteHeights[shape];
    bool affine = s.attr0 & 0x100, doubled = affine && (s.attr0 & 0x200);
    u32 bw = doubled ? 2 * w : w, bh = doubled ? 2 * h : h;
    u32 c = (x - (s.attr1 & 0x1FF)) & 511, r = (line - (s.attr0 & 0xFF)) & 255;
    if (c >= bw || r >= bh) {
        return 0;
    }
    i64 tx, ty;
    if (affine) {
        i64 ix = i64(c) - bw / 2, iy = i64(r) - bh / 2;
        i64 tx8 = s.pa * ix + s.pb * iy + w * 128, ty8 = s.pc * ix + s.pd * iy + h * 128;
        if (tx8 < 0 || ty8 < 0 || tx8 >= w * 256 || ty8 >= h * 256) {
            return 0;
        }
        tx = tx8 >> 8;
        ty = ty8 >> 8;
    } else {
        ty = (s.attr1 & 0x2000) ? h - 1 - r : r;
        if (s.attr0 & 0x1000) {
            ty -= ty % (((s.mosaic >> 12) & 15) + 1);
            c -= c % (((s.mosaic >> 8) & 15) + 1);
        }
        tx = (s.attr1 & 0x1000) ? w - 1 - c : c;
    }
    bool oneD = s.dispcnt & 0x40;
    u32 t = s.attr2 & 0x3FF;
    if (s.attr0 & 0x2000) {
        if (!oneD) {
            t &= ~1u;
        }
        u32 tile = t + u32(ty / 8) * (oneD ? w / 4 : 32) + u32(tx / 8) * 2;
        return Vram8(0x10000 + tile * 32 + u32(ty % 8) * 8 + u32(tx % 8));
    }
    u32 tile = t + u32(ty / 8) * (oneD ? w / 8 : 32) + u32(tx / 8);
    u32 nibble = (Vram8(0x10000 + tile * 32 + u32(ty % 8) * 4 + u32(tx % 8) / 2) >> (4 * (tx % 2))) & 15;
    return nibble ? (s.attr2 >> 12) * 16 + nibble : 0;
}

// The frame shows the sprite alone, as the per-pixel definition places it.
void ExpectSpriteFrame(const SpriteCase& s) {
    for (u32 y = 0; y < kScreenHeight; ++y) {
        for (u32 x = 0; x < kScreenWidth; ++x) {
            u32 index = ModelSpritePixel(s, x, y);
            u16 expected = index ? HostColour(static_cast<u16>(0x7C00 | index)) : 0;
            ASSERT_EQ(Pixel(x, y), expected) << s.name << " x=" << x << " y=" << y;
        }
    }
}

using SingleSprite = VideoCaseTest<SpriteCase>;

TEST_P(SingleSprite, MatchesPerPixelDefinition) {
    const SpriteCase& s = GetParam();
    FillVramRandom(0x10000, kVramSize, 0xC0FFEEu ^ s.attr1);
    IdentityPalettes();
    PutOam16(0, s.attr0);
    PutOam16(2, s.attr1);
    PutOam16(4, s.attr2);
    const i16 params[4] = {s.pa, s.pb, s.pc, s.pd};
    for (u32 i = 0; i < 4; ++i) {
        PutOam16(6 + 8 * i, static_cast<u16>(params[i]));
    }
    for (u32 entry = 1; entry < 128; ++entry) {
        PutOam16(entry * 8, 0x0200); // disabled
    }
    SetIo(0x4C, s.mosaic);
    SetIo(0x00, static_cast<u16>(s.dispcnt | 0x1000));
    DrawFrame();
    ExpectSpriteFrame(s);
    // As an OBJ-window sprite it only opens the window: BG0 (solid colour 1) shows through
    // its opaque pixels, the backdrop elsewhere.
    PutOam16(0, static_cast<u16>(s.attr0 | 0x0800));
    for (u32 i = 0; i < 32; ++i) {
        PutVram8(32 + i, 0x11);
    }
    for (u32 e = 0; e < 1024; ++e) {
        PutVram16(0xE000 + 2 * e, 1);
    }
    SetIo(0x08, 0x1C00);
    SetIo(0x4A, 0x0100);
    SetIo(0x00, static_cast<u16>(s.dispcnt | 0x9100));
    DrawFrame();
    for (u32 y = 0; y < kScreenHeight; ++y) {
        for (u32 x = 0; x < kScreenWidth; ++x) {
            u16 expected = ModelSpritePixel(s, x, y) ? HostColour(1) : 0;
            ASSERT_EQ(Pixel(x, y), expected) << "window x=" << x << " y=" << y;
        }
    }
}

// The mapping is read from DISPCNT on every line, not kept with the entry: switching it
// between frames with OAM untouched moves the texels to the other mapping's tiles.
TEST_F(VideoMachine, MappingSwitchesWithOamUntouched) {
    FillVramRandom(0x10000, kVramSize, 0x5EED);
    IdentityPalettes();
    for (u32 entry = 1; entry < 128; ++entry) {
        PutOam16(entry * 8, 0x0200);
    }
    const SpriteCase cases[2] = {{"OneD", 0x2010, 0x8020, 0x0003, 0x40, 0, 0, 0, 0, 0},
                                 {"TwoD", 0x2010, 0x8020, 0x0003, 0x00, 0, 0, 0, 0, 0}};
    PutOam16(0, cases[0].attr0);
    PutOam16(2, cases[0].attr1);
    PutOam16(4, cases[0].attr2);
    for (const SpriteCase& s : cases) {
        SetIo(0x00, static_cast<u16>(s.dispcnt | 0x1000));
        DrawFrame();
        ExpectSpriteFrame(s);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SingleSprite,
    ::testing::Values(
        SpriteCase{"Square16Colour16", 0x0010, 0x4020, 0x5004, 0x40, 0, 0, 0, 0, 0},
        SpriteCase{"Wide64x32Flipped2D", 0x4030, 0xF050, 0x3021, 0x00, 0, 0, 0, 0, 0},
        SpriteCase{"Tall8x32Colour256", 0xA040, 0x5060, 0x0010, 0x40, 0, 0, 0, 0, 0},
        SpriteCase{"Colour256Mapping2DOddTile", 0x2050, 0x8070, 0x0013, 0x00, 0, 0, 0, 0, 0},
        // Y = 250, 16 lines: lines 250-255 and 0-9.
        SpriteCase{"WrapsFromBottomToTop", 0x00FA, 0x4010, 0x0002, 0x40, 0, 0, 0, 0, 0},
        // X = 500, 16 wide: columns 0-3 show texel columns 12-15.
        SpriteCase{"WrapsFromRightToLeft", 0x0020, 0x41F4, 0x0002, 0x40, 0, 0, 0, 0, 0},
        SpriteCase{"Shape3ActsAsSquare", 0xC020, 0x4030, 0x0002, 0x40, 0, 0, 0, 0, 0},
        SpriteCase{"MosaicFlipped", 0x1030, 0x5040, 0x1008, 0x40, 0x2300, 0, 0, 0, 0},
        SpriteCase{"MosaicColour256", 0x3030, 0x8040, 0x0008, 0x40, 0x1200, 0, 0, 0, 0},
        // Tiles near 1023 reach past the end of VRAM.
        SpriteCase{"TilesBeyondVram", 0x2010, 0xC020, 0x03F0, 0x40, 0, 0, 0, 0, 0},
        SpriteCase{"AffineRotated", 0x0110, 0x8030, 0x0040, 0x40, 0, 0xB5, -0xB5, 0xB5, 0xB5},
        // Double size at Y = 240: lines 240-255 and 0-15.
        SpriteCase{"AffineDoubleSizeWraps", 0x03F0, 0x4050, 0x2040, 0x40, 0, 0x80, 0x20, -0x10, 0x100},
        SpriteCase{"AffineColour256IgnoresMosaic", 0x3320, 0x8064, 0x0040, 0x00, 0x3300, 0x100, 0, 0, 0x100}),
    [](const auto& info) { return std::string(info.param.name); });

// Solid 8x8 16-colour sprite tile t in colour nibble n.
void SolidTile(u32 t, u32 n) {
    for (u32 i = 0; i < 32; ++i) {
        PutVram8(0x10000 + t * 32 + i, static_cast<u8>(n * 0x11));
    }
}

class Sprites : public VideoMachine {
protected:
    void SetUp() override {
        VideoMachine::SetUp();
        IdentityPalettes();
        for (u32 t = 1; t < 6; ++t) {
            SolidTile(t, t);
        }
        HideSprites();
    }
    u16 Obj(u32 index) { return HostColour(static_cast<u16>(0x7C00 | index)); }
};

TEST_F(Sprites, FrontSpriteByPriorityThenEntry) {
    PutSprite(5, 0x0000, 0x0000, 0x0801);  // priority 2
    PutSprite(3, 0x0000, 0x0004, 0x0802);  // priority 2, lower entry: in front where they overlap
    PutSprite(10, 0x0000, 0x0008, 0x0403); // priority 1 beats both despite its entry number
    PutSprite(2, 0x0000, 0x0006, 0x0804);
    SetIo(0x00, 0x1040);
    DrawFrame();
    EXPECT_EQ(Pixel(1, 0), Obj(1));
    EXPECT_EQ(Pixel(5, 0), Obj(2));  // entries 3 and 5
    EXPECT_EQ(Pixel(7, 0), Obj(4));  // entry 2 over entry 3
    EXPECT_EQ(Pixel(10, 0), Obj(3)); // entry 10 (priority 1) over entry 2 (priority 2)
}

TEST_F(Sprites, Entry127AndObjectsOffDrawNothing) {
    PutSprite(127, 0x0000, 0x0000, 0x0001);
    SetIo(0x00, 0x1040);
    DrawFrame();
    EXPECT_EQ(Pixel(0, 0), 0);
    PutSprite(0, 0x0000, 0x0000, 0x0001);
    SetIo(0x00, 0x0040);
    DrawFrame();
    EXPECT_EQ(Pixel(0, 0), 0);
}

// Moving, resizing, hiding and re-enabling entries between frames: each frame draws the
// sprites where OAM puts them then, on every line they cover and no other.
TEST_F(Sprites, ChangedEntriesDrawWhereOamNowPutsThem) {
    for (u32 t = 1; t < 17; ++t) {
        SolidTile(t, 1 + t % 5); // every tile of a 32x32 sprite opaque
    }
    SetIo(0x00, 0x1040);
    struct Step {
        u16 attr0, attr1;
        u32 firstLine, lines; // covered lines (mod 256), 0 lines when hidden
    };
    const Step steps[] = {
        {0x000A, 0x0000, 10, 8},   // 8x8 at line 10
        {0x0064, 0x0000, 100, 8},  // moved down
        {0x0064, 0x8000, 100, 32}, // 32x32 now
        {0x0264, 0x8000, 0, 0},    // hidden
        {0x03F8, 0x4000, 248, 32}, // affine double size 16x16 at line 248: wraps to lines 0-23
        {0x009F, 0x0000, 159, 8},  // only the last line is on screen
    };
    for (const Step& step : steps) {
        PutSprite(7, step.attr0, step.attr1, 0x0001);
        DrawFrame();
        for (u32 y = 0; y < kScreenHeight; ++y) {
            bool covered = ((y - step.firstLine) & 255) < step.lines;
            EXPECT_EQ(Pixel(0, y) != 0, covered) << std::hex << step.attr0 << " line " << std::dec << y;
        }
    }
}

// A sprite against BG0 (opaque everywhere, index 0x21) of priority 2.
struct OverUnderCase {
    u16 bg0Priority;
    u16 spritePriority;
    bool spriteShows;
};

class SpriteOverBackground : public Sprites, public ::testing::WithParamInterface<OverUnderCase> {};

TEST_P(SpriteOverBackground, PriorityDecides) {
    const OverUnderCase& c = GetParam();
    for (u32 i = 0; i < 32; ++i) {
        PutVram8(i + 32, 0x11);
    }
    for (u32 e = 0; e < 1024; ++e) {
        PutVram16(0xF800 + 2 * e, 0x2001);
    }
    PutSprite(0, 0x0000, 0x0000, static_cast<u16>(c.spritePriority << 10 | 1));
    for (u16 dispcnt : {u16(0x1140), u16(0x3140)}) { // painter's, and windowed (all enabled outside)
        SetIo(0x4A, 0x003F);
        SetIo(0x08, static_cast<u16>(0x1F00 | c.bg0Priority));
        SetIo(0x00, dispcnt);
        DrawFrame();
        EXPECT_EQ(Pixel(3, 3), c.spriteShows ? Obj(1) : HostColour(0x21)) << std::hex << dispcnt;
        EXPECT_EQ(Pixel(20, 3), HostColour(0x21));
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, SpriteOverBackground,
                         ::testing::Values(OverUnderCase{2, 2, true}, OverUnderCase{1, 2, false},
                                           OverUnderCase{3, 0, true}, OverUnderCase{0, 3, false}));

} // namespace
