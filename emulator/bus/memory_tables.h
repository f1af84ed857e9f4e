// Filling of the six bus handler tables at start-up.
#pragma once

#include "core/types.h"

// Fills the tables for the current RomUnits, clears the backup state and copies
// ConfiguredSaveMethod into SaveMethod.
void BuildMemoryTables();

// Emulated colour (xBBBBBGGGGGRRRRR) to the host's RGB 5-6-5 with the low green bit 0.
constexpr u16 HostColour(u16 c) {
    return static_cast<u16>(((c & 0x1F) << 11) | (((c >> 5) & 0x1F) << 6) | ((c >> 10) & 0x1F));
}
