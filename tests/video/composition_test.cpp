// Line composition: the priority tables, the visible-layer rule in painter's and layered
// mode, forced blank and the modes without a renderer.
#include "video_scene.h"

#include "core/machine_state.h"
#include "video/renderer.h"

#include <gtest/gtest.h>

using namespace scene;

namespace {

u32 TopOf(u32 set) {
    return (Machine.Video.TopBgTable >> (2 * set)) & 3;
}

TEST_F(VideoMachine, PriorityTablesStartAtTheLowestBackgroundOfEachSet) {
    EXPECT_EQ(Machine.Video.LayerPriorities, 5u << 20);
    for (u32 set = 1; set < 16; ++set) {
        EXPECT_EQ(TopOf(set), static_cast<u32>(__builtin_ctz(set))) << set;
    }
}

TEST_F(VideoMachine, PriorityTablesFollowBgControl) {
    u32 priorities[4] = {2, 0, 3, 0}; // BG1 and BG3 share the front
    for (u32 b = 0; b < 4; ++b) {
        SetIo(0x08 + 2 * b, static_cast<u16>(priorities[b] | 0x0100 * b));
    }
    EXPECT_EQ(Machine.Video.LayerPriorities, 0x500302u);
    struct {
        u32 set, top;
    } cases[] = {{0b0001, 0}, {0b1111, 1}, {0b1101, 3}, {0b0101, 0}, {0b1100, 3}, {0b1010, 1}, {0b0100, 2}};
    for (auto c : cases) {
        EXPECT_EQ(TopOf(c.set), c.top) << c.set;
    }
}

TEST_F(VideoMachine, FirstTargetsFollowTheTopOfEachSet) {
    SetIo(0x08, 0x0001); // BG0 priority 1, BG1 priority 0, BG2 priority 3
    SetIo(0x0C, 0x0003);
    SetIo(0x50, 0x0021); // BG0 and the backdrop are first targets
    u32 mask = Machine.Video.FirstTargetMask;
    EXPECT_EQ(mask & 1, 1u);             // backdrop
    EXPECT_EQ((mask >> 0b0001) & 1, 1u); // BG0 alone
    EXPECT_EQ((mask >> 0b0011) & 1, 0u); // BG1 over BG0
    EXPECT_EQ((mask >> 0b0101) & 1, 1u); // BG0 over BG2
}

// Four 16-colour layers of random tiles with the given priorities, composed in one of the
// three ways the renderer can (painter's rows, layered rows for alpha, windowed spans);
// every way must show, per pixel, the opaque layer of lowest priority, then lowest number.
struct StackCase {
    const char* name;
    u16 dispcnt;
    u16 bldcnt;
    u32 priorities[4];
};

using LayerStack = VideoCaseTest<StackCase>;

// Then again with the priorities turned around: a frame must not reuse what the previous
// one's priorities decided.
TEST_P(LayerStack, ShowsTheTopOpaqueLayer) {
    const StackCase& c = GetParam();
    Random random{99};
    // Sparse tiles: most pixels transparent so that every depth shows somewhere.
    for (u32 i = 0; i < 0x8000; ++i) {
        u32 r = random.Next();
        PutVram8(i, static_cast<u8>((r & 0x0F) < 5 ? r & 0x0F : 0) |
                        static_cast<u8>((r & 0xF00) < 0x500 ? r & 0xF0 : 0));
    }
    for (u32 b = 0; b < 4; ++b) {
        u32 map = 0xC000 + b * 0x800;
        for (u32 e = 0; e < 1024; ++e) {
            PutVram16(map + 2 * e, static_cast<u16>((random.Next() & 0x3FF) | (b + 4) << 12));
        }
        SetIo(0x10 + 4 * b, static_cast<u16>(b * 37));
        SetIo(0x12 + 4 * b, static_cast<u16>(b * 11));
    }
    IdentityPalettes();
    SetIo(0x40, 0x00F0); // WIN0 over the whole line, every layer enabled
    SetIo(0x44, 0x00A0);
    SetIo(0x48, 0x003F);
    SetIo(0x50, c.bldcnt);
    SetIo(0x00, c.dispcnt);
    const u32(&given)[4] = c.priorities;
    const u32 reversed[4] = {3 - given[0], 3 - given[1], 3 - given[2], 3 - given[3]};
    for (const u32* priorities : {given, reversed}) {
        for (u32 b = 0; b < 4; ++b) {
            SetIo(0x08 + 2 * b, static_cast<u16>(priorities[b] | (0x18 + b) << 8));
        }
        DrawFrame();
        const MachineState& m = Machine;
        for (u32 y = 0; y < kScreenHeight; ++y) {
            for (u32 x = 0; x < kScreenWidth; ++x) {
                u32 best = 0, bestPriority = 9;
                for (u32 b = 0; b < 4; ++b) {
                    u32 tx = (x + b * 37) & 255, ty = (y + b * 11) & 255;
                    u32 at = 0xC000 + b * 0x800 + ty / 8 * 64 + tx / 8 * 2;
                    u32 entry = m.Vram[at] | m.Vram[at + 1] << 8;
                    u32 px = (entry & 0x400) ? 7 - tx % 8 : tx % 8,
                        py = (entry & 0x800) ? 7 - ty % 8 : ty % 8;
                    u32 nibble = (m.Vram[(entry & 0x3FF) * 32 + py * 4 + px / 2] >> (4 * (px % 2))) & 15;
                    if (nibble && priorities[b] < bestPriority) {
                        best = (b + 4) * 16 + nibble;
                        bestPriority = priorities[b];
                    }
                }
                ASSERT_EQ(Pixel(x, y), HostColour(static_cast<u16>(best)))
                    << "x=" << x << " y=" << y << (priorities == given ? "" : " reversed");
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, LayerStack,
                         ::testing::Values(StackCase{"PainterDistinct", 0x0F00, 0, {3, 1, 0, 2}},
                                           StackCase{"PainterAllEqual", 0x0F00, 0, {1, 1, 1, 1}},
                                           StackCase{"PainterPairs", 0x0F00, 0, {2, 0, 0, 2}},
                                           // Alpha with no targets composes from the layers' own rows.
                                           StackCase{"LayeredForAlpha", 0x0F00, 0x0040, {3, 1, 0, 2}},
                                           StackCase{"LayeredForAlphaEqual", 0x0F00, 0x0040, {0, 0, 0, 0}},
                                           StackCase{"Windowed", 0x2F00, 0, {2, 0, 0, 2}},
                                           StackCase{
                                               "WindowedBrightenNoTargets", 0x2F00, 0x0080, {3, 1, 0, 2}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(VideoMachine, ForcedBlankShowsTheBackdropColour) {
    SetColour(0, 0x03E0);
    SetColour(1, 0x7FFF);
    SetIo(0x00, 0x0F80);
    DrawFrame();
    for (u32 y : {0u, 80u, 159u}) {
        for (u32 x : {0u, 120u, 239u}) {
            EXPECT_EQ(Pixel(x, y), HostColour(0x03E0));
        }
    }
}

TEST_F(VideoMachine, ModesWithoutRendererKeepTheRows) {
    SetColour(0, 0x001F);
    SetIo(0x00, 0x0080);
    DrawFrame();
    for (u16 mode : {6, 7}) {
        SetColour(0, 0x7C00);
        SetIo(0x00, mode);
        DrawFrame();
        EXPECT_EQ(Pixel(10, 10), HostColour(0x001F)) << mode;
    }
}

TEST_F(VideoMachine, NoBackgroundsShowsTheBackdrop) {
    SetColour(0, 0x0C63);
    for (u16 mode : {0, 1, 2, 4, 5}) {
        SetIo(0x00, mode);
        DrawFrame();
        EXPECT_EQ(Pixel(100, 100), HostColour(0x0C63)) << mode;
    }
}

} // namespace
