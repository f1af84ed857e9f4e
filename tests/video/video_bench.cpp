// Renderer throughput: whole drawn frames per second on renderer-heavy scenes, with the CPU
// idling in a loop. Run build/<dir>/tests/video/video_bench.
#include "video_scene.h"

#include "core/frame.h"
#include "core/machine_state.h"

#include <benchmark/benchmark.h>

#include <cmath>

using namespace scene;

namespace {

// Four 16-colour text layers full of opaque and transparent tiles.
void SetUpFourLayers() {
    Random random{5};
    for (u32 i = 0; i < 0x8000; ++i) {
        PutVram8(i, static_cast<u8>(random.Next() & 0x77));
    }
    for (u32 b = 0; b < 4; ++b) {
        for (u32 e = 0; e < 1024; ++e) {
            PutVram16(0xC000 + b * 0x800 + 2 * e, static_cast<u16>((random.Next() & 0xC3FF) | b << 12));
        }
        SetIo(0x08 + 2 * b, static_cast<u16>((3 - b) | (0x18 + b) << 8));
    }
    for (u32 i = 0; i < 512; ++i) {
        SetColour(i, static_cast<u16>(random.Next() & 0x7FFF));
    }
    SetIo(0x00, 0x0F00);
}

// Scrolls the four layers by a different amount each frame.
void Scroll(u32 frame) {
    for (u32 b = 0; b < 4; ++b) {
        SetIo(0x10 + 4 * b, static_cast<u16>(frame * (b + 1)));
        SetIo(0x12 + 4 * b, static_cast<u16>(frame * (4 - b)));
    }
}

// Drawn frames with scrolling layers; items per second = frames per second.
void RunScrollingFrames(benchmark::State& state) {
    u32 frame = 0;
    for (auto _ : state) {
        Scroll(frame++);
        RunFrame(1);
    }
    state.SetItemsProcessed(state.iterations());
    Stop();
}

void BM_Mode0FourTextLayers(benchmark::State& state) {
    Start();
    SetUpFourLayers();
    RunScrollingFrames(state);
}
BENCHMARK(BM_Mode0FourTextLayers)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// 127 sprites of 32x32 (16-colour, 1D mapping, a quarter of them semi-transparent) over two
// layers, with WIN0 and alpha blending of BG0 onto BG1 and the sprites.
void BM_SpritesWindowAlpha(benchmark::State& state) {
    Start();
    SetUpFourLayers();
    Random random{11};
    for (u32 i = 0x10000; i < 0x12000; ++i) {
        PutVram8(i, static_cast<u8>(random.Next() & 0x77));
    }
    for (u32 entry = 0; entry < 128; ++entry) {
        u32 x = random.Next() % 240, y = random.Next() % 160;
        u16 mode = entry % 4 == 0 ? 0x0400 : 0;
        PutOam16(entry * 8, static_cast<u16>(y | mode));
        PutOam16(entry * 8 + 2, static_cast<u16>(x | 0x8000));
        PutOam16(entry * 8 + 4, static_cast<u16>((entry % 16) * 16 | (entry % 4) << 10 | (entry % 16) << 12));
    }
    SetIo(0x40, 0x20C0);
    SetIo(0x44, 0x1090);
    SetIo(0x48, 0x003F);
    SetIo(0x4A, 0x001F);
    SetIo(0x50, 0x1241);
    SetIo(0x52, 0x0A06);
    SetIo(0x00, 0x3340);
    RunScrollingFrames(state);
}
BENCHMARK(BM_SpritesWindowAlpha)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// Four 256-colour text layers as a game stacks them: BG0 shows tiles in its top four map rows
// only (a status bar over empty lines), BG1 leaves a quarter of its tiles empty, BG2 and BG3
// have no transparent pixel. Tile 0 is the empty tile.
void BM_Mode0Colour256TextLayers(benchmark::State& state) {
    Start();
    Random random{7};
    for (u32 i = 0; i < 0xC000; ++i) {
        PutVram8(i, i < 64 ? 0 : static_cast<u8>(random.Next() % 255 + 1));
    }
    for (u32 b = 0; b < 4; ++b) {
        for (u32 e = 0; e < 1024; ++e) {
            u32 entry = (random.Next() % 767 + 1) | (random.Next() & 0xC00);
            if ((b == 0 && e >= 4 * 32) || (b == 1 && random.Next() % 4 == 0)) {
                entry = 0;
            }
            PutVram16(0xC000 + b * 0x800 + 2 * e, static_cast<u16>(entry));
        }
        SetIo(0x08 + 2 * b, static_cast<u16>(b | 0x80 | (0x18 + b) << 8));
    }
    for (u32 i = 0; i < 256; ++i) {
        SetColour(i, static_cast<u16>(random.Next() & 0x7FFF));
    }
    SetIo(0x00, 0x0F00);
    RunScrollingFrames(state);
}
BENCHMARK(BM_Mode0Colour256TextLayers)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// Mode 2: BG2 (512 x 512) and BG3 (256 x 256) turning about the screen's centre without
// wrap, so that the lines enter and leave both textures at varying pixels.
void BM_Mode2RotatedNoWrap(benchmark::State& state) {
    Start();
    Random random{13};
    for (u32 i = 0; i < 0x4000; ++i) {
        PutVram8(i, static_cast<u8>(random.Next()));
    }
    for (u32 i = 0x8000; i < 0x9800; ++i) {
        PutVram8(i, static_cast<u8>(random.Next()));
    }
    for (u32 i = 0; i < 256; ++i) {
        SetColour(i, static_cast<u16>(random.Next() & 0x7FFF));
    }
    SetIo(0x0C, 0x9001); // 512 x 512, map at 0x8000
    SetIo(0x0E, 0x5200); // 256 x 256, map at 0x9000
    SetIo(0x00, 0x0C02);
    u32 frame = 0;
    for (auto _ : state) {
        double angle = frame * 0.01, scale = 1.0 + 0.5 * std::sin(frame * 0.003);
        ++frame;
        i32 pa = static_cast<i32>(std::cos(angle) * scale * 256);
        i32 pb = static_cast<i32>(-std::sin(angle) * scale * 256);
        i32 pc = -pb, pd = pa;
        for (u32 b = 0; b < 2; ++b) {
            i32 centre = (b == 0 ? 256 : 128) * 256;
            const i32 params[4] = {pa, pb, pc, pd};
            for (u32 i = 0; i < 4; ++i) {
                SetIo(0x20 + 0x10 * b + 2 * i, static_cast<u16>(params[i]));
            }
            SetIo32(0x28 + 0x10 * b, static_cast<u32>(centre - 120 * pa - 80 * pb) & 0x0FFFFFFF);
            SetIo32(0x2C + 0x10 * b, static_cast<u32>(centre - 120 * pc - 80 * pd) & 0x0FFFFFFF);
        }
        RunFrame(1);
    }
    state.SetItemsProcessed(state.iterations());
    Stop();
}
BENCHMARK(BM_Mode2RotatedNoWrap)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace

BENCHMARK_MAIN();
