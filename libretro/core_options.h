// The core's options as the frontend shows them (in English, or in Chinese when that is the
// frontend's language) and as the core reads them back.
#pragma once

#include "core/types.h"

#include <string>

// What the options say; the defaults are those of a frontend that never showed them.
struct CoreSettings {
    u32 saveMethod = 0;
    u16 flashId = 0; // the chosen 512 Kbit Flash part, as FlashIdSetting takes it
    // The BIOS file looked for in the frontend's system folder; empty: always the built-in one.
    std::string biosName = "gba_bios.bin";
    bool bootBios = false;
    bool idleSkip = true;
};

// Offers the options; called from retro_set_environment.
void RegisterCoreOptions();
// The options as the frontend holds them now.
CoreSettings ReadCoreOptions();
// True once after the player changed an option.
bool CoreOptionsChanged();
