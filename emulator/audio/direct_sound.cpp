// The two direct-sound FIFOs: the program and DMA fill them, timer overflows play them,
// and every sample played is recorded with its time in the frame so that the mix can
// place it exactly.
#include "audio/direct_sound.h"

#include "audio/channels.h"
#include "audio/sound.h"
#include "bus/dma.h"
#include "bus/io_memory.h"
#include "core/machine_state.h"

#include <algorithm>
#include <climits>

namespace {

constexpr i32 kEndMarker = 0x7FFFFFFF;
constexpr u32 kRefillLevel = 16;

// FIFO A is refilled by DMA channel 1, FIFO B by channel 2.
struct FifoWiring {
    DirectSoundFifo SoundState::*fifo;
    u32 dmaControlOffset; // DMAxCNT_H
    u32 dmaCode;          // RunDma's refill request
    u16 selectBits;       // SOUNDCNT_H: timer select and reset (always-set) bit
    u16 volumeBit;
    u16 leftBit;
    u16 rightBit;
};

constexpr FifoWiring kFifos[2] = {
    {&SoundState::FifoA, 0xC6, 5, 0x0C00, 0x0004, 0x0200, 0x0100},
    {&SoundState::FifoB, 0xD2, 6, 0xC000, 0x0008, 0x2000, 0x1000},
};

// The time within the frame in sound units. A slice counter that carries a DMA or timer
// marker (a refill requested in the same timer advance) still tells the cycles left once
// the marker is taken off; the sum is formed wide so that it cannot overflow.
i32 CurrentSoundTime() {
    i64 left = SliceCounterWithoutMarkers();
    i64 time = (static_cast<i64>(Machine.FrameCycles) - left) * 2048;
    return static_cast<i32>(std::clamp<i64>(time, INT32_MIN, kEndMarker - 1));
}

void PlayNextSample(const FifoWiring& wiring, i32 time) {
    DirectSoundFifo& fifo = Machine.Sound.*wiring.fifo;
    // One entry stays free for the end marker; samples beyond a full record still leave
    // the FIFO but are not heard.
    if (fifo.RecordCount < kFifoRecordSize - 1) {
        fifo.RecordTimes[fifo.RecordCount] = time;
        fifo.RecordSamples[fifo.RecordCount] = fifo.Ring[fifo.ReadIndex];
        ++fifo.RecordCount;
    }
    fifo.Ring[fifo.ReadIndex] = 0; // a FIFO that runs dry plays zeros
    fifo.ReadIndex = (fifo.ReadIndex + 1) & 31;
    u32 level = (fifo.WriteIndex - fifo.ReadIndex) & 31;
    if (level < kRefillLevel && (io::Stored16(wiring.dmaControlOffset) & 0xB000) == 0xB000) {
        RunDma(wiring.dmaCode);
    }
}

// Walks the host sample clock through the record; kLeft and kRight are the targets.
template <bool kLeft, bool kRight> void MergeRecord(DirectSoundFifo& fifo, u32 shift, u32 sampleCount) {
    SoundState& sound = Machine.Sound;
    i32 current = fifo.LastValue;
    i32 position = fifo.MixPosition;
    u32 next = 0;
    for (u32 j = 0; j < sampleCount; ++j) {
        while (position > fifo.RecordTimes[next]) {
            current = fifo.RecordSamples[next] * (1 << shift);
            ++next;
        }
        if constexpr (kLeft) {
            sound.LeftMix[j] = static_cast<i16>(sound.LeftMix[j] + current);
        }
        if constexpr (kRight) {
            sound.RightMix[j] = static_cast<i16>(sound.RightMix[j] + current);
        }
        position += kSampleStep;
    }
    // Samples played after the frame's last host sample are heard from the next frame's
    // first one; the record is cleared before then, so they are taken here or lost.
    for (u32 end = fifo.RecordCount - 1; next < end; ++next) {
        current = fifo.RecordSamples[next] * (1 << shift);
    }
    // 735 sample steps fall 63 units short of a frame. Letting the position drift would
    // delay the FIFOs by a sample every few minutes and, after a day or two, lose their
    // samples altogether; it is kept within one sample step instead.
    position -= kFrameUnits;
    if (position <= -kSampleStep) {
        position += kSampleStep;
    }
    fifo.MixPosition = position;
    fifo.LastValue = static_cast<i16>(current);
}

void MixFifo(const FifoWiring& wiring, u16 control, u32 sampleCount) {
    DirectSoundFifo& fifo = Machine.Sound.*wiring.fifo;
    if (fifo.RecordCount == 0) {
        return; // a frame without samples adds nothing, not even the last value
    }
    u32 end = std::min(fifo.RecordCount, kFifoRecordSize - 1);
    fifo.RecordTimes[end] = kEndMarker;
    fifo.RecordSamples[end] = fifo.RecordSamples[end - 1];
    fifo.RecordCount = end + 1;

    u32 shift = (control & wiring.volumeBit) ? 7 : 6;
    bool left = control & wiring.leftBit;
    bool right = control & wiring.rightBit;
    if (left && right) {
        MergeRecord<true, true>(fifo, shift, sampleCount);
    } else if (left) {
        MergeRecord<true, false>(fifo, shift, sampleCount);
    } else if (right) {
        MergeRecord<false, true>(fifo, shift, sampleCount);
    } else {
        fifo.MixPosition = 0;
        fifo.LastValue = 0;
    }
}

} // namespace

void ResetFifo(u32 index) {
    DirectSoundFifo& fifo = Machine.Sound.*kFifos[index & 1].fifo;
    std::fill(std::begin(fifo.Ring), std::end(fifo.Ring), 0);
    fifo.RecordCount = 0; // what already played this frame is not mixed
    fifo.ReadIndex = 0;
    fifo.WriteIndex = 1; // one silent sample counts as queued
}

// No full check: the program can overwrite samples not yet played.
void PushFifo(u32 index, u8 sample) {
    DirectSoundFifo& fifo = Machine.Sound.*kFifos[index & 1].fifo;
    fifo.Ring[fifo.WriteIndex] = static_cast<i8>(sample);
    fifo.WriteIndex = (fifo.WriteIndex + 1) & 31;
}

void FifoTimerOverflow(u32 timer) {
    if (timer > 1) {
        return;
    }
    // SOUNDCNT_H bits 10 and 14 pick timer 1; flipped for timer 0 they mean "this timer".
    u16 select = io::Stored16(0x82);
    if (timer == 0) {
        select ^= 0x4400;
    }
    if ((select & 0x4400) == 0) {
        return;
    }
    i32 time = CurrentSoundTime();
    for (const FifoWiring& wiring : kFifos) {
        if ((select & wiring.selectBits) == wiring.selectBits) {
            PlayNextSample(wiring, time);
        }
    }
}

void StartFrameSound() {
    Machine.Sound.FifoA.RecordCount = 0;
    Machine.Sound.FifoB.RecordCount = 0;
    Machine.FrameCycles = 0;
}

void MixDirectSound(u32 sampleCount) {
    u16 control = io::Stored16(0x82);
    for (const FifoWiring& wiring : kFifos) {
        MixFifo(wiring, control, sampleCount);
    }
}
