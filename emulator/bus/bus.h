// Bus access through the handler tables: one lookup by region, the handler masks.
#pragma once

#include "core/machine_state.h"

// Each read indexes the table of its width by RegionOf(address) and passes the whole address on,
// so the region's handler does the masking.
inline u8 BusRead8(u32 address) {
    return Machine.Read8Table[RegionOf(address)](address);
}
inline u16 BusRead16(u32 address) {
    return Machine.Read16Table[RegionOf(address)](address);
}
inline u32 BusRead32(u32 address) {
    return Machine.Read32Table[RegionOf(address)](address);
}
// Writes take the same single lookup; the region's handler decides what a write there changes.
inline void BusWrite8(u32 address, u8 value) {
    Machine.Write8Table[RegionOf(address)](address, value);
}
inline void BusWrite16(u32 address, u16 value) {
    Machine.Write16Table[RegionOf(address)](address, value);
}
inline void BusWrite32(u32 address, u32 value) {
    Machine.Write32Table[RegionOf(address)](address, value);
}
