// Renderer throughput: whole drawn frames per second on renderer-heavy scenes, with the CPU
// idling in a loop. Run build/<dir>/tests/video/video_bench.
#include "video_scene.h"

#include "core/frame.h"
#include "core/machine_state.h"

#include <benchmark/benchmark.h>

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

} // namespace

BENCHMARK_MAIN();
