// The cartridge's backup memory and clock as the frontend sees them (RETRO_MEMORY_SAVE_RAM, which
// it keeps as the .srm file, and RETRO_MEMORY_RTC). The machine's own buffer moves when a state is
// loaded or an EEPROM grows, so the frontend gets regions of its own that never move, kept in
// step with the machine around every frame.
#pragma once

#include "core/types.h"

#include <cstddef>

namespace save_memory {

// The largest backup memory, a 1 Mbit Flash chip.
constexpr u32 kSaveRegionLimit = 131072;

// After a start-up: the save region takes the size of the save type in effect (the buffer's 64 KB
// while the type is still automatic), or the size of the frontend's save file when that is larger
// (up to the limit): the frontend writes back whatever size the region has, and the bytes past the
// chip stay as the file had them. The region shows the machine's contents; with
// `keepFrontendData` (a restart), its contents go into the new machine as far as they fit instead.
void Attach(bool keepFrontendData, u64 frontendFileSize);
void Detach();
// Before a frame: what the frontend wrote into the regions (a .srm or .rtc loaded after the
// game) goes into the machine. A damaged clock record is refused and the clock stays.
void TakeFrontendChanges();
// After a frame or a state load: the machine's contents into the regions.
void ShowMachineContents();

void* Data(unsigned id);
size_t Size(unsigned id);

} // namespace save_memory
