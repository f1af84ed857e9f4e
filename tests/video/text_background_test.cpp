// Text backgrounds against a per-pixel model of the tile map lookup: every screen size,
// both colour modes, flips, scroll wrap, mosaic and tile reads beyond the end of VRAM.
#include "video_scene.h"

#include "core/machine_state.h"

#include <gtest/gtest.h>

using namespace scene;

namespace {

struct TextCase {
    const char* name;
    u16 control; // BG0CNT
    u16 hofs;
    u16 vofs;
    u16 mosaic;
};

u32 Vram8(u32 offset) {
    return offset < kVramSize ? Machine.Vram[offset] : 0;
}

// The background's palette index at screen pixel (x, line), evaluated step by step.
u32 ModelTextPixel(const TextCase& c, u32 x, u32 line) {
    bool mosaic = c.control & 0x40;
    u32 h = (c.mosaic & 15) + 1, v = ((c.mosaic >> 4) & 15) + 1;
    if (mosaic) {
        line -= line % v;
        x -= x % h; // a block repeats its first pixel
    }
    u32 size = c.control >> 14;
    u32 width = (size & 1) ? 512 : 256, height = (size & 2) ? 512 : 256;
    u32 ty = (c.vofs + line) % height, tx = (c.hofs + x) % width;
    u32 block = ((c.control >> 8) & 31) * 0x800;
    if ((size == 1 || size == 3) && tx >= 256) {
        block += 0x800;
    }
    if (size == 2 && ty >= 256) {
        block += 0x800;
    }
    if (size == 3 && ty >= 256) {
        block += 0x1000;
    }
    u32 at = block + (ty % 256) / 8 * 64 + (tx % 256) / 8 * 2;
    u32 entry = Vram8(at) | Vram8(at + 1) << 8;
    u32 px = tx % 8, py = ty % 8;
    if (entry & 0x400) {
        px = 7 - px;
    }
    if (entry & 0x800) {
        py = 7 - py;
    }
    u32 charBase = ((c.control >> 2) & 3) * 0x4000;
    u32 tile = entry & 0x3FF;
    if (c.control & 0x80) {
        return Vram8(charBase + tile * 64 + py * 8 + px);
    }
    u32 nibble = (Vram8(charBase + tile * 32 + py * 4 + px / 2) >> (4 * (px % 2))) & 15;
    return nibble ? (entry >> 12) * 16 + nibble : 0;
}

using TextBackground = VideoCaseTest<TextCase>;

TEST_P(TextBackground, MatchesPerPixelDefinition) {
    const TextCase& c = GetParam();
    FillVramRandom(0, kVramSize, 0x1234567u ^ c.control);
    IdentityPalettes();
    SetIo(0x08, c.control);
    SetIo(0x10, c.hofs);
    SetIo(0x12, c.vofs);
    SetIo(0x4C, c.mosaic);
    SetIo(0x00, 0x0100);
    DrawFrame();
    for (u32 y = 0; y < kScreenHeight; ++y) {
        for (u32 x = 0; x < kScreenWidth; ++x) {
            u16 expected = HostColour(static_cast<u16>(ModelTextPixel(c, x, y)));
            ASSERT_EQ(Pixel(x, y), expected) << "x=" << x << " y=" << y;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TextBackground,
    ::testing::Values(
        TextCase{"Size256x256Scroll255", 0x0000, 255, 0, 0},
        TextCase{"Size256x256Scroll300", 0x0004, 300, 10, 0}, TextCase{"AlignedScroll", 0x0100, 16, 8, 0},
        TextCase{"Size512x256", 0x4200, 300, 200, 0}, TextCase{"Size256x512WrapsDown", 0x8300, 7, 400, 0},
        TextCase{"Size512x512", 0xC400, 511, 511, 0}, TextCase{"Colour256Size512x512", 0xC480, 123, 77, 0},
        // Character base 3 with large tile numbers reaches past the end of VRAM.
        TextCase{"Colour256TilesBeyondVram", 0x1F8C, 5, 3, 0},
        TextCase{"Colour16TilesBeyondVram", 0x1F0C, 9, 250, 0}, TextCase{"Mosaic4x4", 0x0544, 3, 0, 0x0033},
        TextCase{"MosaicColour256", 0x46C0, 250, 100, 0x0052},
        TextCase{"MosaicBitWithoutSize", 0x0740, 33, 44, 0}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
