// Cost of one frame's sound: the four tone channels and both FIFOs mixed into 735 samples
// per side, with and without the frame's FIFO work (one overflow per host sample on each
// FIFO, the feed included).
#include "audio/sound.h"
#include "bus/memory_regions.h"
#include "core/machine_state.h"

#include <benchmark/benchmark.h>

namespace {

void WriteSound16(u32 offset, u16 value) {
    WriteSoundRegister(offset, static_cast<u8>(value));
    WriteSoundRegister(offset + 1, static_cast<u8>(value >> 8));
}

// Every channel audible on both sides, both FIFOs routed to both sides on timer 0.
void SetUpAllChannels() {
    ResetMachineState();
    InitSound();
    WriteSound16(0x84, 0x0080);
    WriteSound16(0x80, 0xFF77);
    WriteSound16(0x82, 0xBB0E);
    WriteSound16(0x62, 0xF080); // square 1: 50 %, volume 15
    WriteSound16(0x64, 0x8700);
    WriteSound16(0x68, 0xF040); // square 2: 25 %, a higher tone
    WriteSound16(0x6C, 0x87A0);
    WriteSoundRegister(0x70, 0x40);
    for (u32 i = 0; i < 16; ++i) {
        WriteWaveRam(i, static_cast<u8>(i * 17));
    }
    WriteSoundRegister(0x70, 0xA0); // 64 samples, both banks
    WriteSound16(0x72, 0x2000);
    WriteSound16(0x74, 0x8780);
    WriteSound16(0x78, 0xF000); // noise: volume 15, 15-bit, fast clock
    WriteSound16(0x7C, 0x8011);
}

void RecordFifoFrame() {
    for (u32 j = 0; j < kSamplesPerFrame; ++j) {
        PushFifo(0, static_cast<u8>(j));
        PushFifo(1, static_cast<u8>(~j));
        Machine.FrameCycles = j * 382;
        Machine.SliceCounter = 0;
        FifoTimerOverflow(0);
    }
}

void BM_FrameSound(benchmark::State& state) {
    SetUpAllChannels();
    for (auto _ : state) {
        Machine.FrameCounter += 1;
        StartFrameSound();
        RecordFifoFrame();
        MixFrameSound();
        benchmark::DoNotOptimize(Machine.Sound.LeftMix[kSamplesPerFrame - 1]);
    }
    FreeSound();
}
BENCHMARK(BM_FrameSound)->Unit(benchmark::kMicrosecond);

void BM_MixFrameSound(benchmark::State& state) {
    SetUpAllChannels();
    for (auto _ : state) {
        state.PauseTiming();
        Machine.FrameCounter += 1;
        StartFrameSound();
        RecordFifoFrame();
        state.ResumeTiming();
        MixFrameSound();
        benchmark::DoNotOptimize(Machine.Sound.LeftMix[kSamplesPerFrame - 1]);
    }
    FreeSound();
}
BENCHMARK(BM_MixFrameSound)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
