// The emulated machine as a list of tagged sections, for save states: every emulated block of
// MachineState, the backup memory and the last picture. No host address is ever written: the
// CPU's current SPSR and executor travel as numbers, the bus tables are rebuilt on restore.
#pragma once

#include "core/types.h"

#include <vector>

// The sections, in order: tag (4 bytes), size (u32 little-endian), bytes.
std::vector<u8> SnapshotMachine();

enum class SnapshotCheck {
    kRestored,
    kOtherLayout, // a section is missing or has another size: made by another build
    kDamaged,     // truncated, or a value the machine could never have held
    kNoMemory,
};
// Checks the whole snapshot before anything changes; only on kRestored is the machine
// replaced. The cartridge image, configuration and host objects are kept.
SnapshotCheck RestoreMachine(const u8* data, size_t size);
