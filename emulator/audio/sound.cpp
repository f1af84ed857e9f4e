// Sound mixing. Placeholder: silence until the channels land.
#include "audio/sound.h"

#include "core/machine_state.h"

#include <new>

// Both buffers are value-initialised, so a frame that is never mixed plays as silence; false when
// either allocation fails.
bool InitSound() {
    Machine.Sound.LeftMix = new (std::nothrow) i16[kSamplesPerFrame]();
    Machine.Sound.RightMix = new (std::nothrow) i16[kSamplesPerFrame]();
    return Machine.Sound.LeftMix && Machine.Sound.RightMix;
}

// The pointers are reset after deletion, so a later FreeSound or InitSound meets null and deletes
// nothing.
void FreeSound() {
    delete[] Machine.Sound.LeftMix;
    delete[] Machine.Sound.RightMix;
    Machine.Sound.LeftMix = nullptr;
    Machine.Sound.RightMix = nullptr;
}

void StartFrameSound() { Machine.FrameCycles = 0; }
void MixFrameSound() {}
u8 ReadSoundRegister(u32) { return 0; }
void WriteSoundRegister(u32, u8) {}
u8 ReadWaveRam(u32) { return 0; }
void WriteWaveRam(u32, u8) {}
void ResetFifo(u32) {}
void PushFifo(u32, u8) {}
void FifoTimerOverflow(u32) {}
