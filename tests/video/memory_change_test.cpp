// The renderer keeps caches of OAM (the sprite index and placements) and of the palette (the
// brightened palette). Every writer must reach the picture: HBlank DMA between two lines of a
// frame, and a loaded state that puts back the OAM and palette of an earlier frame.
#include "video_scene.h"

#include "core/machine_snapshot.h"
#include "core/machine_state.h"

#include <gtest/gtest.h>

#include <vector>

using namespace scene;

namespace {

constexpr u16 kBldcntBrightenBackdrop = 0x00A0;
constexpr u32 kEvy = 8;
constexpr u32 kSpriteColour = 1; // object palette entry 1 (colour 0x7C01)

// The brightness increase on one 5-bit channel: I + (31 - I) * EVY / 16.
u16 Brightened(u16 colour) {
    u16 result = 0;
    for (u32 shift : {0u, 5u, 10u}) {
        u32 i = (colour >> shift) & 31;
        result |= static_cast<u16>((i + (31 - i) * kEvy / 16) << shift);
    }
    return result;
}

// A 64x64 sprite of solid colour 1 in 1D mapping (tiles 0-63), entry 0; the other entries
// hidden.
void SetUpSpriteAndEffect(u16 dispcnt) {
    IdentityPalettes();
    for (u32 i = 0; i < 64 * 32; ++i) {
        PutVram8(0x10000 + i, 0x11);
    }
    for (u32 entry = 1; entry < 128; ++entry) {
        PutOam16(entry * 8, 0x0200);
    }
    SetIo(0x50, kBldcntBrightenBackdrop);
    SetIo(0x54, kEvy);
    // WIN0 (when on) covers x 40-199 on every line, effects inside only.
    SetIo(0x40, 40 << 8 | 200);
    SetIo(0x44, 0 << 8 | 160);
    SetIo(0x48, 0x0030);
    SetIo(0x4A, 0x0010);
    SetIo(0x00, dispcnt);
}

// Attributes 0 and 1 of entry 0 for line y: every fifth line hidden, the others at an X
// that moves, wraps in from the left edge (X >= 448) or leaves the screen (X = 300).
u32 SpriteWord(u32 y) {
    u32 x = y % 4 == 0 ? 300 : y % 4 == 1 ? 480 : (y * 3) % 200;
    u32 attr0 = y % 5 == 0 ? 0x0200 : 0x0000; // Y = 0, 64 lines tall
    return attr0 | (x | 0xC000) << 16;        // size 3: 64x64
}

u16 BackdropColour(u32 y) {
    return static_cast<u16>((y * 0x0421 + 0x1234) & 0x7FFF);
}

// The pixel (x, y) when entry 0 holds word (Y = 0) and the backdrop has a colour.
u16 ExpectedPixel(u32 word, u16 backdrop, u32 x, u32 y, bool windowOn) {
    u32 x0 = (word >> 16) & 0x1FF;
    bool shown = !(word & 0x0200) && y < 64 && ((x - x0) & 511) < 64;
    if (shown) {
        return HostColour(0x7C00 | kSpriteColour);
    }
    bool effect = !windowOn || (x >= 40 && x < 200);
    return HostColour(effect ? Brightened(backdrop) : backdrop);
}

class MemoryChanges : public VideoCaseTest<u16> {};

// HBlank DMA 3 copies the next line's attributes 0-1 into OAM and DMA 1 the next line's
// backdrop colour into the palette: line y shows what the HBlank of line y - 1 wrote.
TEST_P(MemoryChanges, HBlankDmaReachesTheNextLine) {
    const bool windowOn = GetParam() & 0x2000;
    SetUpSpriteAndEffect(GetParam());
    constexpr u32 kSpriteTable = 0x02010000, kColourTable = 0x02011000;
    for (u32 y = 0; y < 160; ++y) {
        u32 word = SpriteWord(y + 1);
        for (u32 i = 0; i < 4; ++i) {
            Machine.Ewram[(kSpriteTable & 0x3FFFF) + 4 * y + i] = static_cast<u8>(word >> (8 * i));
        }
        u16 colour = BackdropColour(y + 1);
        Machine.Ewram[(kColourTable & 0x3FFFF) + 2 * y] = static_cast<u8>(colour);
        Machine.Ewram[(kColourTable & 0x3FFFF) + 2 * y + 1] = static_cast<u8>(colour >> 8);
    }
    u32 first = SpriteWord(0);
    PutOam16(0, static_cast<u16>(first));
    PutOam16(2, static_cast<u16>(first >> 16));
    SetColour(0, BackdropColour(0));
    // Enabled, HBlank, repeat, destination fixed; DMA 3 32-bit, DMA 1 16-bit.
    SetIo32(0xD4, kSpriteTable);
    SetIo32(0xD8, 0x07000000);
    SetIo(0xDC, 1);
    SetIo(0xDE, 0xA640);
    SetIo32(0xBC, kColourTable);
    SetIo32(0xC0, 0x05000000);
    SetIo(0xC4, 1);
    SetIo(0xC6, 0xA240);
    DrawFrame();
    for (u32 y = 0; y < kScreenHeight; ++y) {
        for (u32 x = 0; x < kScreenWidth; ++x) {
            ASSERT_EQ(Pixel(x, y), ExpectedPixel(SpriteWord(y), BackdropColour(y), x, y, windowOn))
                << "x=" << x << " y=" << y;
        }
    }
}

// A state saved with the sprite at X 10 and one backdrop colour; the next frame moves the
// sprite and changes the colour through the bus; after the state is loaded the frame shows
// the saved OAM and palette again, though it is the same frame number as the changed one.
TEST_P(MemoryChanges, LoadedStateReplacesOamAndPalette) {
    const bool windowOn = GetParam() & 0x2000;
    SetUpSpriteAndEffect(GetParam());
    const u32 saved = 0xC000u << 16 | 10u << 16, moved = 0xC000u << 16 | 150u << 16;
    PutOam16(0, 0);
    PutOam16(2, static_cast<u16>(saved >> 16));
    SetColour(0, 0x001F);
    DrawFrame();
    std::vector<u8> state = SnapshotMachine();
    PutOam16(2, static_cast<u16>(moved >> 16));
    SetColour(0, 0x7C00);
    DrawFrame();
    ASSERT_EQ(Pixel(160, 0), ExpectedPixel(moved, 0x7C00, 160, 0, windowOn));
    ASSERT_EQ(RestoreMachine(state.data(), state.size()), SnapshotCheck::kRestored);
    DrawFrame();
    for (u32 y : {0u, 63u, 64u, 159u}) {
        for (u32 x = 0; x < kScreenWidth; ++x) {
            ASSERT_EQ(Pixel(x, y), ExpectedPixel(saved, 0x001F, x, y, windowOn)) << "x=" << x << " y=" << y;
        }
    }
}

// Objects on in 1D mapping, mode 0 with no background: without and with WIN0.
INSTANTIATE_TEST_SUITE_P(Displays, MemoryChanges, ::testing::Values(u16(0x1040), u16(0x3040)),
                         [](const auto& info) { return info.param & 0x2000 ? "Windowed" : "Plain"; });

} // namespace
