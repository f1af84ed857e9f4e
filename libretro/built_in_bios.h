// Our BIOS image, built from bios/ and carried inside the core: a frontend's system folder
// rarely holds one, and the core then needs no file at all.
#pragma once

#include "core/machine_state.h"

extern const u8 kBuiltInBios[kBiosSize];
