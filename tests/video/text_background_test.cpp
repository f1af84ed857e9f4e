// Text backgrounds against a per-pixel model of the tile map lookup: every screen size,
// both colour modes, flips, scroll wrap, mosaic and tile reads beyond the end of VRAM; and
// one text layer over another, which shows where each layer counts as opaque.
#include "background_models.h"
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

u32 ModelTextPixel(const TextCase& c, u32 x, u32 line) {
    return scene::ModelTextPixel(TextLayer{c.control, c.hofs, c.vofs, c.mosaic}, x, line);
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

struct StackCase {
    const char* name;
    TextLayer upper; // BG0, priority 0
    TextLayer lower; // BG1, priority 1
    // Flip bits (0x400 horizontal, 0x800 vertical) left in the upper layer's map entries;
    // lines without flipped tiles take a shorter way.
    u16 flips = 0xC00;
    // Map rows of the upper layer, from its top, that show the empty tile 0 (in any bank and
    // flip): their lines are wholly transparent.
    u32 emptyMapRows = 0;
    // Then map rows that all hold one entry: lines that repeat one tile row.
    u32 oneEntryMapRows = 0;
    u16 oneEntry = 0;
    // Layers (bit 0 upper, bit 1 lower) whose tiles have no transparent pixel.
    u32 solidLayers = 0;
};

// Each pixel shows the upper layer where it is opaque, else the lower one, else the backdrop;
// painted into one row and composed from the layers' own rows (under a window) alike. A fine
// scroll puts tile edges inside the renderer's groups of eight pixels.
using TextStack = VideoCaseTest<StackCase>;

TEST_P(TextStack, UpperLayerCoversWhereOpaque) {
    const StackCase& c = GetParam();
    FillVramRandom(0, kVramSize, 0x5EED0u ^ c.upper.control ^ c.upper.hofs);
    const TextLayer* layers[2] = {&c.upper, &c.lower};
    u32 map = ((c.upper.control >> 8) & 31) * 0x800;
    for (u32 at = map; at < map + 0x2000 && at < kVramSize; at += 2) {
        Machine.Vram[at + 1] &= static_cast<u8>(0xF3 | c.flips >> 8);
    }
    for (u32 b = 0; b < 2; ++b) {
        u32 base = ((layers[b]->control >> 2) & 3) * 0x4000;
        for (u32 at = base; at < base + 0x8000 && (c.solidLayers >> b & 1); ++at) {
            Machine.Vram[at] |= 0x11;
        }
    }
    u32 charBase = ((c.upper.control >> 2) & 3) * 0x4000;
    u32 tileBytes = (c.upper.control & 0x80) ? 64 : 32;
    for (u32 i = 0; i < tileBytes && (c.emptyMapRows || c.oneEntryMapRows); ++i) {
        Machine.Vram[charBase + i] = 0;
    }
    for (u32 at = map; at < map + c.emptyMapRows * 64; at += 2) {
        Machine.Vram[at] = 0;
        Machine.Vram[at + 1] &= 0xFC;
    }
    for (u32 at = map + c.emptyMapRows * 64; at < map + (c.emptyMapRows + c.oneEntryMapRows) * 64; at += 2) {
        Machine.Vram[at] = static_cast<u8>(c.oneEntry);
        Machine.Vram[at + 1] = static_cast<u8>(c.oneEntry >> 8);
    }
    IdentityPalettes();
    for (u32 b = 0; b < 2; ++b) {
        SetIo(0x08 + 2 * b, layers[b]->control);
        SetIo(0x10 + 4 * b, layers[b]->hofs);
        SetIo(0x12 + 4 * b, layers[b]->vofs);
    }
    SetIo(0x4C, c.upper.mosaic | c.lower.mosaic);
    for (bool layered : {false, true}) {
        if (layered) {
            OpenWholeScreenWindow(0x0300);
        } else {
            SetIo(0x00, 0x0300);
        }
        DrawFrame();
        for (u32 y = 0; y < kScreenHeight; ++y) {
            for (u32 x = 0; x < kScreenWidth; ++x) {
                u32 top = scene::ModelTextPixel(c.upper, x, y);
                u32 index = top ? top : scene::ModelTextPixel(c.lower, x, y);
                ASSERT_EQ(Pixel(x, y), HostColour(static_cast<u16>(index)))
                    << (layered ? "layered" : "painted") << " x=" << x << " y=" << y;
            }
        }
    }
}

constexpr TextLayer kLower{0x4B05, 3, 21, 0}; // 512 x 256, 16 colours, scrolled by 3

INSTANTIATE_TEST_SUITE_P(
    Cases, TextStack,
    ::testing::Values(
        StackCase{"Fine0", {0x0000, 0, 0, 0}, kLower}, StackCase{"Fine1", {0x0000, 1, 5, 0}, kLower},
        StackCase{"Fine2", {0x0000, 250, 9, 0}, kLower}, StackCase{"Fine3", {0x0000, 3, 0, 0}, kLower},
        StackCase{"Fine4", {0x0000, 100, 7, 0}, kLower}, StackCase{"Fine5", {0x0000, 13, 3, 0}, kLower},
        StackCase{"Fine6", {0x0000, 254, 1, 0}, kLower}, StackCase{"Fine7", {0x0000, 511, 2, 0}, kLower},
        // 512-pixel-wide maps read on into the second map block mid-line.
        StackCase{"Wide512Fine5", {0x4400, 237, 30, 0}, kLower},
        StackCase{"Wide512x512Fine7", {0xC400, 495, 300, 0}, kLower},
        StackCase{"Colour256Fine0", {0x0480, 8, 0, 0}, kLower},
        StackCase{"Colour256Fine3", {0x4480, 259, 4, 0}, kLower},
        StackCase{"Colour256Fine6", {0x8480, 6, 260, 0}, kLower},
        StackCase{"Colour256BeyondVram", {0x1F8C, 4, 3, 0}, kLower},
        StackCase{"MosaicFine2", {0x0540, 2, 0, 0x0023}, kLower},
        StackCase{"MosaicColour256", {0x45C0, 9, 1, 0x0041}, kLower},
        StackCase{"Colour256Below", {0x0000, 6, 1, 0}, {0x4B85, 3, 21, 0}},
        StackCase{"NoFlipsFine3", {0x0000, 3, 2, 0}, kLower, 0},
        StackCase{"NoFlipsWide512Fine0", {0x4400, 256, 2, 0}, kLower, 0},
        StackCase{"HorizontalFlipsOnly", {0x0000, 5, 2, 0}, kLower, 0x400},
        StackCase{"VerticalFlipsOnly", {0x0000, 7, 2, 0}, kLower, 0x800},
        StackCase{"NoFlipsColour256", {0x0480, 1, 2, 0}, kLower, 0},
        StackCase{"EmptyLinesFine3", {0x0000, 3, 0, 0}, kLower, 0xC00, 12},
        StackCase{"EmptyLinesAligned", {0x0000, 8, 4, 0}, kLower, 0xC00, 32},
        StackCase{"OneEmptyEntryLines", {0x0000, 5, 0, 0}, kLower, 0xC00, 0, 10, 0x7000},
        StackCase{"OneFlippedEntryLines", {0x0000, 2, 3, 0}, kLower, 0xC00, 4, 12, 0x3C05},
        StackCase{"OneEntryLinesAligned", {0x0000, 0, 0, 0}, kLower, 0xC00, 0, 20, 0x2407},
        StackCase{"SolidUpperFine6", {0x0000, 6, 1, 0}, kLower, 0xC00, 0, 0, 0, 1},
        StackCase{"SolidLowerFine0", {0x0000, 0, 1, 0}, kLower, 0xC00, 0, 0, 0, 2},
        StackCase{"SolidUpperWithEmptyLines", {0x0000, 4, 0, 0}, kLower, 0xC00, 6, 0, 0, 1},
        // 256-colour lines: every fine scroll, each kind of flip, lines of empty, repeated and
        // opaque tiles, mosaic and wide maps.
        StackCase{"Colour256Fine1", {0x0080, 1, 5, 0}, kLower},
        StackCase{"Colour256Fine2", {0x0080, 250, 9, 0}, kLower},
        StackCase{"Colour256Fine4", {0x0080, 100, 7, 0}, kLower},
        StackCase{"Colour256Fine5", {0x0080, 13, 3, 0}, kLower},
        StackCase{"Colour256Fine7", {0x0080, 511, 2, 0}, kLower},
        StackCase{"Colour256HorizontalFlipsOnly", {0x0080, 5, 2, 0}, kLower, 0x400},
        StackCase{"Colour256VerticalFlipsOnly", {0x0080, 7, 2, 0}, kLower, 0x800},
        StackCase{"Colour256Wide512x512Fine7", {0xC480, 495, 300, 0}, kLower},
        StackCase{"Colour256Wide512NoFlipsFine0", {0x4480, 256, 2, 0}, kLower, 0},
        StackCase{"Colour256EmptyLinesFine3", {0x0080, 3, 0, 0}, kLower, 0xC00, 12},
        StackCase{"Colour256EmptyLinesAligned", {0x0080, 8, 4, 0}, kLower, 0xC00, 32},
        StackCase{"Colour256OneEmptyEntryLines", {0x0080, 5, 0, 0}, kLower, 0xC00, 0, 10, 0x7000},
        StackCase{"Colour256OneFlippedEntryLines", {0x0080, 2, 3, 0}, kLower, 0xC00, 4, 12, 0x3C05},
        StackCase{"Colour256OneEntryLinesAligned", {0x0080, 0, 0, 0}, kLower, 0xC00, 0, 20, 0x2407},
        StackCase{"Colour256SolidUpperFine6", {0x0080, 6, 1, 0}, kLower, 0xC00, 0, 0, 0, 1},
        StackCase{"Colour256SolidOneEntryLines", {0x0080, 3, 0, 0}, kLower, 0xC00, 0, 16, 0x0C09, 1},
        StackCase{"Colour256SolidLowerFine0", {0x0000, 0, 1, 0}, {0x4B85, 0, 21, 0}, 0xC00, 0, 0, 0, 2},
        StackCase{"Colour256MosaicEmptyLines", {0x05C0, 4, 0, 0x0032}, kLower, 0xC00, 8, 4, 0x0403},
        StackCase{"Colour256BeyondVramNoFlips", {0x1F8C, 6, 3, 0}, kLower, 0}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
