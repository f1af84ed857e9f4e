// A cache of the palette under the brightness effect: games fade with BLDY from frame to
// frame, so the table is rebuilt when the weight, the effect or a colour differs from what
// it was built from, and otherwise reused line after line. The colours are compared only
// after a counted palette store and once in every frame (host code may write the palette
// between frames without counting).
#include "video/effect_palette.h"

#include "core/machine_state.h"
#include "core/memory_writes.h"
#include "video/colour_effects.h"

#include <cstring>

namespace video {
namespace {

struct EffectTable {
    u16 source[512];
    u16 result[512];
    Effect effect = Effect::None;
    u32 evy = 0;
    bool built = false;
    u32 paletteWrites = 0; // MemoryWrites.Palette and the frame when source last matched
    u32 frame = 0;
};

EffectTable table;

} // namespace

const u16* EffectPalette(Effect effect, u32 evy) {
    const u16* palette = Machine.HostPalette;
    if (table.built && table.effect == effect && table.evy == evy) {
        if (table.paletteWrites == MemoryWrites.Palette && table.frame == Machine.FrameCounter) {
            return table.result;
        }
        table.paletteWrites = MemoryWrites.Palette;
        table.frame = Machine.FrameCounter;
        if (std::memcmp(table.source, palette, sizeof(table.source)) == 0) {
            return table.result;
        }
    }
    table.paletteWrites = MemoryWrites.Palette;
    table.frame = Machine.FrameCounter;
    for (u32 i = 0; i < 512; ++i) {
        table.result[i] = effect == Effect::Brighten ? Brighten(palette[i], evy) : Darken(palette[i], evy);
    }
    std::memcpy(table.source, palette, sizeof(table.source));
    table.effect = effect;
    table.evy = evy;
    table.built = true;
    return table.result;
}

} // namespace video
