// The patched copy of the cartridge image. It is made when the first patch is switched on and
// kept while the image stays, holding the image's bytes wherever no patch is on.
#include "cheats/rom_patches.h"

#include "bus/memory_regions.h"
#include "cheats/code_decoding.h"
#include "core/log.h"
#include "core/machine_state.h"
#include "cpu/idle_loop.h"

#include <cstring>
#include <memory>
#include <new>

namespace {

struct PatchedCopy {
    std::unique_ptr<u8[]> bytes;
    const u8* image = nullptr; // the image it is a copy of
    u32 size = 0;
    std::vector<u32> patched; // offsets of the halfwords that differ from the image
};

PatchedCopy copy;

void RestorePatchedBytes() {
    for (u32 offset : copy.patched) {
        std::memcpy(copy.bytes.get() + offset, Machine.RomImage + offset, 2);
    }
    copy.patched.clear();
}

bool MakeCopy(u32 size) {
    copy.bytes.reset(new (std::nothrow) u8[size]);
    if (!copy.bytes) {
        LogText(" WARNING: Not enough memory for the cheats' ROM patches; they are left out\n");
        return false;
    }
    std::memcpy(copy.bytes.get(), Machine.RomImage, size);
    copy.image = Machine.RomImage;
    copy.size = size;
    return true;
}

} // namespace

void InstallRomPatches(const std::vector<RomPatch>& patches) {
    MachineState& m = Machine;
    if (!m.RomImage) {
        return;
    }
    const u32 size = m.RomUnits * kRomUnitSize;
    if (copy.image != m.RomImage || copy.size != size) {
        ReleaseRomPatchCopy();
    }
    // The cartridge's bytes may change: loops proven idle on its code or constants are proven
    // again, and code windows follow the view (they compare it on every refill).
    ResetIdleLoops();
    if (copy.bytes) {
        RestorePatchedBytes();
    }
    if (patches.empty() || (!copy.bytes && !MakeCopy(size))) {
        m.RomView = m.RomImage;
        return;
    }
    for (const RomPatch& patch : patches) {
        // The bus mirrors the image across the region as its handlers mask the address.
        const u32 offset = (patch.address - kCartridgeBase) & (size - 1) & ~1u;
        bus::StoreLe<u16>(copy.bytes.get() + offset, patch.value);
        copy.patched.push_back(offset);
    }
    m.RomView = copy.bytes.get();
}

void ReleaseRomPatchCopy() {
    copy = {};
    Machine.RomView = Machine.RomImage;
}
