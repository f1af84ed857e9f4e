// MachineState: the one record of all emulator state, sectioned by subsystem.
// Emulated state first, host objects last. Save states copy the emulated blocks as bytes (see
// core/machine_snapshot.cpp): members added there must be plain data, host pointers go last.
#pragma once

#include "audio/sound_state.h"
#include "backup/backup_state.h"
#include "bus/handler_types.h"
#include "bus/io_state.h"
#include "core/types.h"
#include "cpu/cpu_state.h"
#include "video/video_state.h"

#include <string>

constexpr u32 kBiosSize = 16384;
constexpr u32 kEwramSize = 262144;
constexpr u32 kIwramSize = 32768;
constexpr u32 kIoSize = 2048;
constexpr u32 kPaletteSize = 1024;
constexpr u32 kVramSize = 98304;
constexpr u32 kOamSize = 1024;
constexpr u32 kRomUnitSize = 4194304;
constexpr u32 kMaxRomSize = 33554432;

// Markers subtracted from SliceCounter to end a slice early; a counter below a threshold
// carries that marker.
constexpr i32 kDmaMarker = 0x40000000;
constexpr i32 kTimerMarker = 0x20000000;
constexpr i32 kDmaMarkerThreshold = -0x30000000;
constexpr i32 kTimerMarkerThreshold = -0x10000000;

// RunFlags bits: halted, stopped, one per armed DMA channel (bits 2-5), and an interrupt
// that became enabled while requested, to be taken before the next instruction (bit 6).
constexpr u8 kRunFlagHalt = 0x01;
constexpr u8 kRunFlagStop = 0x02;
constexpr u8 kRunFlagsHaltOrStop = kRunFlagHalt | kRunFlagStop;
constexpr u8 kRunFlagsDmaArmed = 0x3C;
constexpr u8 kRunFlagIrqDue = 0x40;

constexpr u32 kFrameBufferBytes = 86400; // 180 rows of 480 bytes, rows 0-159 drawn
constexpr u32 kScreenWidth = 240;
constexpr u32 kScreenHeight = 160;

// Rows of AccessCycles.
enum AccessRow { N32 = 0, S32 = 1, N16 = 2, S16 = 3 };

struct MachineState {
    // --- Emulated memories ---
    alignas(4) u8 BiosImage[kBiosSize];
    alignas(4) u8 Ewram[kEwramSize];
    alignas(4) u8 Iwram[kIwramSize];
    alignas(4) u8 IoRegisters[kIoSize];
    alignas(4) u8 PaletteRam[kPaletteSize];
    alignas(4) u8 Vram[kVramSize];
    alignas(4) u8 Oam[kOamSize];
    u8* RomImage; // the image as loaded (its checksum identifies save states)
    // What the bus reads from the cartridge: RomImage, or a copy carrying the cheats' ROM patches.
    const u8* RomView;
    u32 RomUnits;
    u32 RomFileSize;
    u16 HostPalette[512];
    u32 BiosLatch;

    // --- CPU ---
    CpuState Cpu;

    // --- Bus ---
    Read8Handler Read8Table[16];
    Read16Handler Read16Table[16];
    Read32Handler Read32Table[16];
    Write8Handler Write8Table[16];
    Write16Handler Write16Table[16];
    Write32Handler Write32Table[16];
    u8 AccessCycles[4][16];
    u8 MemControl[4];

    // --- Scheduling ---
    u32 FrameCounter;
    i32 CycleBudget;
    i32 SliceCounter;
    i32 SliceLength;
    i32 TimerCountdown;
    i32 TimerInterval;
    u32 FrameCycles;
    u8 RunFlags;
    u32 FreeInstructions; // instructions run at no cost in this frame (see ChargeFreeInstruction)
    u32 CmpNoticesLogged; // "CMP I1S0" log lines written since the last ResetIo

    // --- Timers and DMA ---
    u16 TimerReload[4];
    u32 TimerAccum[4];
    u32 DmaSource[4];
    u32 DmaDest[4];
    u32 DmaRemaining[4];
    IoState Io;

    // --- Affine reference points ---
    i32 Bg2RefX, Bg2RefY, Bg3RefX, Bg3RefY;
    i32 Bg2AccumX, Bg2AccumY, Bg3AccumX, Bg3AccumY;

    // --- Video, sound, backup ---
    VideoState Video;
    SoundState Sound;
    BackupState Backup;

    // --- Configuration ---
    u32 UseExternalBIOS;
    u32 BootFromBIOS;
    u32 ScanSaveLib;
    u32 ConfiguredSaveMethod;
    u16 FlashIdSetting; // the chosen 512 Kbit Flash part: maker in the low byte, 0 for the default
    u32 SampleRate;
    std::string BiosFilePath; // no length limit: long paths are not truncated
    std::string RomPath;
    bool SaveFileLoaded;  // start-up got as far as LoadSaveFile
    bool DisableIdleSkip; // run idle loops pass by pass (for comparing against skipping)

    // --- Host objects ---
    char WindowTitle[100];
    char WindowClassName[100];
    bool Running;
    u8 KeyMap[10];
    u8 AltKeyMap[10]; // second keyboard key of each GBA key, 0 for none
    u8 PadMap[10];    // gamepad button of each GBA key, 0xFF for none
    u16* FrameBuffer;
    u16* LinePointer;
    u32 AudioStartPosition; // byte position both sound buffers start playing from
    bool AudioSilent;       // no sound device: the frames' sound goes nowhere
};

extern MachineState Machine;

// Ends the running slice after the current instruction or DMA unit. The DMA marker serves: its
// removal leaves the slice counted as usual.
inline void EndSliceAfterInstruction() {
    if (Machine.SliceCounter > kDmaMarkerThreshold) {
        Machine.SliceCounter -= kDmaMarker;
    }
}

// SliceCounter with an end-of-slice DMA or timer marker taken off: what is really left of
// the running slice.
inline i32 SliceCounterWithoutMarkers() {
    i32 counter = Machine.SliceCounter;
    if (counter < kDmaMarkerThreshold) {
        counter += kDmaMarker;
    }
    if (counter < kTimerMarkerThreshold) {
        counter += kTimerMarker;
    }
    return counter;
}

// Puts the record into its program-load state: all zero but AccessCycles and
// BiosFilePath. Heap buffers must have been released first.
void ResetMachineState();
