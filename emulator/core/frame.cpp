// RunFrame: the only place where VCOUNT and the DISPSTAT flags change, where the video
// interrupts are raised, where HBlank and VBlank DMA start and where lines are rendered.
#include "core/frame.h"

#include "audio/audio_output.h"
#include "audio/sound.h"
#include "backup/save_flush.h"
#include "bus/dma.h"
#include "bus/interrupts.h"
#include "bus/io_memory.h"
#include "bus/serial.h"
#include "cheats/cheat_engine.h"
#include "core/host.h"
#include "core/machine_state.h"
#include "cpu/cpu.h"
#include "cpu/idle_loop.h"
#include "video/presentation.h"
#include "video/renderer.h"

namespace {

constexpr u32 kDispcnt = 0x00;
constexpr u32 kDispstat = 0x04;
constexpr u32 kVcount = 0x06;

using io::Store16;
using io::Stored16;

void CheckVcountMatch() {
    u16 dispstat = Stored16(kDispstat);
    if (Stored16(kVcount) == (dispstat >> 8)) {
        Store16(kDispstat, dispstat | 4);
        if (dispstat & 0x20) {
            RaiseIrq(4);
        }
    }
}

void StartHBlank() {
    Store16(kDispstat, Stored16(kDispstat) | 2);
    if (Stored16(kDispstat) & 0x10) {
        RaiseIrq(2);
    }
}

// Starts the channels whose DMAxCNT_H has enable set and the given start timing.
void StartTimedDma(u16 timing) {
    for (u32 channel = 0; channel < 4; ++channel) {
        if ((Stored16(DmaControlOffset(channel)) & 0xB000) == timing) {
            RunDma(channel);
        }
    }
}

void LatchAffineReferences() {
    Machine.Bg2RefX = io::StoredReference(0x28);
    Machine.Bg2RefY = io::StoredReference(0x2C);
    Machine.Bg3RefX = io::StoredReference(0x38);
    Machine.Bg3RefY = io::StoredReference(0x3C);
    Machine.Bg2AccumX = Machine.Bg2AccumY = Machine.Bg3AccumX = Machine.Bg3AccumY = 0;
}

void RenderLine() {
    ClearLineMasks();
    u16 dispcnt = Stored16(kDispcnt);
    if (dispcnt & 0x80) {
        u16 backdrop = Machine.HostPalette[0];
        for (u32 x = 0; x < kScreenWidth; ++x) {
            Machine.LinePointer[x] = backdrop;
        }
    } else {
        if (dispcnt & 0xE000) {
            ClearWindowBuffer();
        }
        switch (dispcnt & 7) {
        case 0:
            RenderMode0();
            break;
        case 1:
            RenderMode1();
            break;
        case 2:
            RenderMode2();
            break;
        case 3:
            RenderMode3();
            break;
        case 4:
            RenderMode4();
            break;
        case 5:
            RenderMode5();
            break;
        default:
            break; // modes 6 and 7 leave the row as it was
        }
    }
    Machine.LinePointer += kScreenWidth;
}

bool AnyTimerRunning() {
    const u8* io = Machine.IoRegisters;
    return static_cast<i8>(io[0x102] | io[0x106] | io[0x10A] | io[0x10E]) < 0;
}

} // namespace

void RunFrame(u32 draw) {
    Machine.FrameCounter += 1;
    Machine.FreeInstructions = 0;
    UpdateCheatRomPatches();
    ResetIdleLoops();
    Machine.LinePointer = Machine.FrameBuffer;
    // Without a running timer or serial transfer nothing is scheduled until a register write
    // starts one.
    if (!AnyTimerRunning() && !SerialTransferRunning()) {
        Machine.TimerInterval = Machine.TimerCountdown = 0x7FFFFFFF;
    }
    LatchAffineReferences();
    StartFrameSound();

    Store16(kVcount, 0);
    while (Stored16(kVcount) < kVisibleLines) {
        Store16(kDispstat, Stored16(kDispstat) & 0xFF38);
        CheckVcountMatch();
        RunCpu(kDrawCycles);
        if (draw) {
            RenderLine();
        }
        StartHBlank();
        StartTimedDma(0xA000);
        RunCpu(kHBlankCycles);
        Store16(kVcount, Stored16(kVcount) + 1);
    }

    if (draw) {
        PresentFrame();
    }
    // Cheats act as their devices do, from a hook the game runs once per frame, here at the
    // start of vertical blank, before the game's own VBlank work sees memory.
    RunCheatCodes();
    Store16(kDispstat, (Stored16(kDispstat) & 0xFF39) | 1);
    if (Stored16(kDispstat) & 8) {
        RaiseIrq(1);
    }
    StartTimedDma(0x9000);

    Store16(kVcount, kVisibleLines);
    while (Stored16(kVcount) < kLinesPerFrame) {
        Store16(kDispstat, (Stored16(kDispstat) & 0xFF39) | 1);
        CheckVcountMatch();
        RunCpu(kDrawCycles);
        StartHBlank();
        RunCpu(kHBlankCycles);
        Store16(kVcount, Stored16(kVcount) + 1);
    }

    MixFrameSound();
    StreamAudio((Machine.FrameCounter + 3) % 60 * 44100 / 30);
    Host::PollKeyboard();
    FlushSaveWhenQuiet();
}
