// The cartridge as the bus reads it. Without ROM patches that is the image itself; with them, a
// copy of the image carrying the patches, so that reads cost the same either way and the image
// (whose checksum identifies save states) stays as loaded.
#pragma once

#include "core/types.h"

#include <vector>

struct RomPatch {
    u32 address; // cartridge address of the halfword
    u16 value;
};

// Makes the bus read the image with exactly these patches (later ones win at the same address).
// Caches of what the cartridge holds (idle-loop proofs, code windows) are invalidated.
void InstallRomPatches(const std::vector<RomPatch>& patches);
// Drops the copy: the image it was made from is going away.
void ReleaseRomPatchCopy();
