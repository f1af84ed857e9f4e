// Start-up, image loading and shutdown.
#pragma once

#include "core/types.h"

// Start-up error codes.
constexpr u32 kErrorImageTooLarge = 128;
constexpr u32 kErrorImageUnreadable = 129;
constexpr u32 kErrorNoMemory = 130;
constexpr u32 kErrorBios = 131;
constexpr u32 kErrorSound = 133;
constexpr u32 kErrorDisplay = 136;
constexpr u32 kErrorAudio = 137;
constexpr u32 kErrorKeyboard = 138;

// Returns 0 or an error code; the machine is ready for its first frame on 0.
u32 StartUp();
// Capacity in 4 MB units, 0 (cannot open, size or empty) or -1 (too large); sets size.
i32 GetRomUnits(u64& size);
bool ReadRomImage(u64 size);
bool ReadBiosImage();
void ResetIo();
void ShutDown();
// Releases the cartridge image (ShutDown keeps it until the process ends).
void FreeRomImage();
