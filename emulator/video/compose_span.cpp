// The visible-layer and effect rule and the span loop around it. Each span composer is one
// instantiation with the effect, the object target bits and the row layout fixed, so the
// loops carry no tests of them.
#include "video/compose_span.h"

#include "video/colour_effects.h"
#include "video/effect_palette.h"
#include "video/tile_row.h"
#include "video/video_registers.h"

#include <array>
#include <bit>
#include <cstring>
#include <utility>

namespace video {
namespace {

// Composer flags: bits 0-2 effect, 3 OBJ first target, 4 OBJ second target, 5 painter's
// rows, 6 the sprites-only form, 7 BG2 in direct colour.
constexpr u32 kObjFirst = 1u << 3;
constexpr u32 kObjSecond = 1u << 4;
constexpr u32 kPainter = 1u << 5;
constexpr u32 kSpritesOnly = 1u << 6;
constexpr u32 kDirectBg2 = 1u << 7;
constexpr u32 kFlagCount = 1u << 8;

constexpr Effect EffectOf(u32 flags) {
    return static_cast<Effect>(flags & 7);
}

// Clears the flags an effect never looks at, so that equivalent composers share one body.
// Painter's rows never hold a direct-colour BG2.
constexpr u32 Normalize(u32 flags) {
    const u32 direct = (flags & kPainter) ? 0 : flags & kDirectBg2;
    switch (EffectOf(flags)) {
    case Effect::None:
    case Effect::Off:
        return (flags & (7 | kPainter)) | direct;
    case Effect::Alpha:
        return (flags & (7 | kObjFirst | kObjSecond)) | direct;
    case Effect::Brighten:
    case Effect::Darken:
        return (flags & (7 | kObjFirst | kPainter | ((flags & kObjFirst) ? kSpritesOnly : 0))) | direct;
    }
    return flags & 7; // effect values 5-7 are never selected
}

// A pixel's outcome depends only on its (region-restricted) coverage and sprite nibbles and
// on the line's tables, so each composer decides it once per nibble pair into a descriptor:
// bits 0-3 the source of the upper colour (LineContext::rows and palettes: 0-3 a background,
// 4 OBJ, 5 the backdrop, 6-11 the same under the brightness effect), bits 4-6 the lower
// layer of a blend, bit 7 set for a blend. A brightened or darkened pixel is thus a plain
// lookup like any other.
constexpr u32 kPlain = 0;
constexpr u32 kEffectOp = 1;
constexpr u32 kBlendOp = 2;
constexpr u32 kSourceMask = 15;
constexpr u32 kBlendBit = 0x80;

constexpr u8 Outcome(u32 op, u32 upper, u32 lower = 0) {
    u32 source = op == kEffectOp ? upper + kEffectSources : upper;
    return static_cast<u8>((op == kBlendOp ? kBlendBit : 0) | lower << 4 | source);
}

// cov: the pixel's background set, s: its sprite nibble, both restricted to the region.
template <u32 Flags> u8 Describe(const LineContext& line, u32 cov, u32 s) {
    constexpr Effect effect = EffectOf(Flags);
    u32 top = cov ? (line.topTable >> (2 * cov)) & 3 : kBackdropRow;
    u32 ptop = (line.priorities >> (4 * top)) & 15;
    u32 v = (s & 3) | ((s & 8) ^ 8); // 8 or more when no sprite is present
    if (v <= ptop) {
        if constexpr (effect == Effect::Off) {
            return Outcome(kPlain, kObjRow);
        }
        bool topIsSecond = (line.secondTargets >> top) & 1;
        if constexpr (effect == Effect::Alpha) {
            bool first = (s & 4) || (Flags & kObjFirst);
            return first && topIsSecond ? Outcome(kBlendOp, kObjRow, top) : Outcome(kPlain, kObjRow);
        }
        if ((s & 4) && topIsSecond) {
            return Outcome(kBlendOp, kObjRow, top);
        }
        if constexpr ((effect == Effect::Brighten || effect == Effect::Darken) && (Flags & kObjFirst)) {
            if (!((Flags & kSpritesOnly) && (s & 4))) {
                return Outcome(kEffectOp, kObjRow);
            }
        }
        return Outcome(kPlain, kObjRow);
    }
    if constexpr (effect == Effect::None || effect == Effect::Off) {
        return Outcome(kPlain, top);
    } else if constexpr (effect == Effect::Brighten || effect == Effect::Darken) {
        return Outcome((line.firstMask >> cov) & 1 ? kEffectOp : kPlain, top);
    } else {
        // Alpha: the backdrop never blends as the upper layer.
        if (cov == 0 || !((line.firstMask >> cov) & 1)) {
            return Outcome(kPlain, top);
        }
        bool spriteBelow = (Flags & kObjSecond) && (s & 8);
        u32 rest = cov & ~(1u << top);
        if (rest) {
            u32 below = (line.topTable >> (2 * rest)) & 3;
            if (spriteBelow && (s & 3) <= ((line.priorities >> (4 * below)) & 15)) {
                return Outcome(kBlendOp, top, kObjRow);
            }
            if ((line.secondTargets >> below) & 1) {
                return Outcome(kBlendOp, top, below);
            }
            return Outcome(kPlain, top);
        }
        if (spriteBelow) {
            return Outcome(kBlendOp, top, kObjRow);
        }
        if ((line.secondTargets >> kBackdropRow) & 1) {
            return Outcome(kBlendOp, top, kBackdropRow);
        }
        return Outcome(kPlain, top);
    }
}

// The descriptors of one composer, indexed by cov | s << 4, rebuilt when the line's tables
// differ from the ones they were built for.
struct OutcomeTable {
    u32 topTable = 0, priorities = 0, firstMask = 0, secondTargets = 0;
    bool built = false;
    u8 outcomes[256];
};

template <u32 Flags> const u8* OutcomesFor(const LineContext& line) {
    static OutcomeTable table;
    if (!table.built || table.topTable != line.topTable || table.priorities != line.priorities ||
        table.firstMask != line.firstMask || table.secondTargets != line.secondTargets) {
        for (u32 key = 0; key < 256; ++key) {
            table.outcomes[key] = Describe<Flags>(line, key & 15, key >> 4);
        }
        table.topTable = line.topTable;
        table.priorities = line.priorities;
        table.firstMask = line.firstMask;
        table.secondTargets = line.secondTargets;
        table.built = true;
    }
    return table.outcomes;
}

// The colour of a source (see Outcome) at pixel x. x is pointer-sized so that x + i folds
// into the addressing of unrolled loops.
template <u32 Flags> inline u32 SourceColour(const LineContext& line, u32 source, std::size_t x) {
    if constexpr ((Flags & kDirectBg2) != 0) {
        if (source == 2) {
            return line.bg2Colours[x];
        }
        if (source == 2 + kEffectSources) {
            u32 c = line.bg2Colours[x];
            return EffectOf(Flags) == Effect::Brighten ? Brighten(c, line.evy) : Darken(c, line.evy);
        }
    }
    return line.palettes[source][line.rows[source][x]];
}

// Blend: whether the outcome is a blend, when the caller knows it; kAnyBlend when it is read
// per pixel.
constexpr u32 kAnyBlend = 2;

template <u32 Flags, u32 Blend = kAnyBlend>
inline u32 OutcomeColour(const LineContext& line, u32 outcome, std::size_t x) {
    // With the effects off an outcome is its upper layer alone.
    if constexpr (EffectOf(Flags) == Effect::Off) {
        return SourceColour<Flags>(line, outcome, x);
    }
    u32 colour = SourceColour<Flags>(line, outcome & kSourceMask, x);
    // Brightness effects are done by the source; only semi-transparent sprites and alpha
    // blending mix two layers.
    if (Blend == kAnyBlend ? (outcome & kBlendBit) != 0 : Blend != 0) {
        return BlendAlpha(colour, SourceColour<Flags>(line, (outcome >> 4) & 7, x), line.eva, line.evb);
    }
    return colour;
}

// Eight pixels of one outcome.
template <u32 Flags, u32 Blend>
inline void FillGroup(const LineContext& line, u32 outcome, u16* dst, std::size_t at) {
    if constexpr ((Flags & kDirectBg2) != 0 && Blend == 0) {
        // A direct-colour BG2 shown as it is: its colours are already host pixels.
        if (outcome == 2) {
            std::memcpy(dst, line.bg2Colours + at, 8 * sizeof(u16));
            return;
        }
    }
#pragma GCC unroll 8
    for (std::size_t i = 0; i < 8; ++i) {
        dst[i] = static_cast<u16>(OutcomeColour<Flags, Blend>(line, outcome, at + i));
    }
}

void FillEffectSources(LineContext& line, Effect effect) {
    const u16* changed = EffectPalette(effect, line.evy);
    for (u32 layer = 0; layer < 6; ++layer) {
        line.rows[kEffectSources + layer] = line.rows[layer];
        line.palettes[kEffectSources + layer] = changed;
    }
    line.palettes[kEffectSources + kObjRow] = changed + 256;
    line.effectSourcesReady = true;
}

template <u32 Flags> void ComposeSpan(LineContext& line, u16* out, u32 x0, u32 x1, u32 bgMask, u32 objMask) {
    if constexpr (EffectOf(Flags) == Effect::Brighten || EffectOf(Flags) == Effect::Darken) {
        if (!line.effectSourcesReady) {
            FillEffectSources(line, EffectOf(Flags));
        }
    }
    const u8* outcomes = OutcomesFor<Flags>(line);
    const u32* coverage = Machine.Video.LineMasks + kBgCoverageWord;
    const u32* objFlags = Machine.Video.LineMasks + kObjFlagsWord;
    u32 coverageMask = bgMask * 0x11111111u;
    u32 objWordMask = objMask * 0x11111111u;
    // A group of eight pixels shares one coverage word and one ObjFlags word.
    auto group = [&](u32 x, u32 end) {
        u32 shift = 4 * (x & 7);
        u32 cov = (coverage[x >> 3] & coverageMask) >> shift;
        u32 obj = (objFlags[x >> 3] & objWordMask) >> shift;
        for (; x < end; ++x, cov >>= 4, obj >>= 4) {
            out[x] = static_cast<u16>(OutcomeColour<Flags>(line, outcomes[(cov & 15) | (obj & 15) << 4], x));
        }
    };
    u32 x = x0;
    if (x & 7) {
        u32 end = (x | 7) + 1;
        end = end < x1 ? end : x1;
        group(x, end);
        x = end;
    }
    for (; x + 8 <= x1; x += 8) {
        u32 cov = coverage[x >> 3] & coverageMask;
        u32 obj = objFlags[x >> 3] & objWordMask;
        std::size_t at = x;
        u16* dst = out + at;
        // Painter's row 0 already holds the top background (or the backdrop's 0) at every
        // pixel; without an effect, only sprites change the outcome.
        if constexpr ((Flags & kPainter) &&
                      (EffectOf(Flags) == Effect::None || EffectOf(Flags) == Effect::Off)) {
            if (obj == 0) {
#pragma GCC unroll 8
                for (std::size_t i = 0; i < 8; ++i) {
                    dst[i] = line.palettes[0][line.rows[0][at + i]];
                }
                continue;
            }
        }
        // A direct-colour BG2 at all eight pixels, no sprite and no effect: its own colours.
        if constexpr ((Flags & kDirectBg2) &&
                      (EffectOf(Flags) == Effect::None || EffectOf(Flags) == Effect::Off)) {
            if (obj == 0 && cov == 0x44444444u) {
                std::memcpy(dst, line.bg2Colours + at, 8 * sizeof(u16));
                continue;
            }
        }
        // Often the eight pixels share one layer set and one sprite state: one outcome. A word
        // of eight equal nibbles is the same word rotated by a nibble.
        if (((cov ^ std::rotl(cov, 4)) | (obj ^ std::rotl(obj, 4))) == 0) {
            u32 outcome = outcomes[(cov & 15) | (obj & 15) << 4];
            if (EffectOf(Flags) != Effect::Off && (outcome & kBlendBit)) {
                FillGroup<Flags, 1>(line, outcome, dst, at);
            } else {
                FillGroup<Flags, 0>(line, outcome, dst, at);
            }
            continue;
        }
        // The outcome keys (coverage nibble, sprite nibble above it) of the even pixels are
        // the bytes of evenKeys, those of the odd pixels the bytes of oddKeys.
        u32 evenKeys = (cov & 0x0F0F0F0Fu) | (obj & 0x0F0F0F0Fu) << 4;
        u32 oddKeys = (cov >> 4 & 0x0F0F0F0Fu) | (obj & 0xF0F0F0F0u);
#pragma GCC unroll 4
        for (std::size_t j = 0; j < 4; ++j) {
            dst[2 * j] = static_cast<u16>(
                OutcomeColour<Flags>(line, outcomes[(evenKeys >> 8 * j) & 0xFF], at + 2 * j));
            dst[2 * j + 1] = static_cast<u16>(
                OutcomeColour<Flags>(line, outcomes[(oddKeys >> 8 * j) & 0xFF], at + 2 * j + 1));
        }
    }
    if (x < x1) {
        group(x, x1);
    }
}

template <std::size_t... I>
constexpr std::array<SpanComposer, kFlagCount> MakeComposerTable(std::index_sequence<I...>) {
    return {&ComposeSpan<Normalize(I)>...};
}

constexpr auto kComposers = MakeComposerTable(std::make_index_sequence<kFlagCount>());

} // namespace

void BuildLineContext(LineContext& line, Rows rows) {
    VideoState& v = Machine.Video;
    for (u32 layer = 0; layer < 6; ++layer) {
        line.rows[layer] = v.LayerLines[layer] + kRowSlack;
    }
    // Painter's rows hold every background's colour, the backdrop's included, in row 0.
    if (rows == Rows::Painter) {
        line.rows[1] = line.rows[2] = line.rows[3] = line.rows[kBackdropRow] = line.rows[0];
    }
    for (u32 layer = 0; layer < 6; ++layer) {
        line.palettes[layer] = Machine.HostPalette;
    }
    line.palettes[kObjRow] = Machine.HostPalette + 256;
    line.effectSourcesReady = false;
    line.bg2Colours = v.DirectColourLine;
    line.topTable = v.TopBgTable;
    line.priorities = v.LayerPriorities;
    line.firstMask = v.FirstTargetMask;
    line.secondTargets = (Reg16(kBldcnt) >> 8) & 0x3F;
    // The register writes keep the weights at 16 or below.
    line.eva = v.Eva;
    line.evb = v.Evb;
    line.evy = v.Evy;
}

SpanComposer SelectSpanComposer(Effect effect, u32 bldcnt, Rows rows, bool spritesOnly) {
    u32 flags = static_cast<u32>(effect);
    flags |= (bldcnt & 0x10) ? kObjFirst : 0;
    flags |= (bldcnt & 0x1000) ? kObjSecond : 0;
    flags |= rows == Rows::Painter ? kPainter : 0;
    flags |= spritesOnly ? kSpritesOnly : 0;
    flags |= rows == Rows::LayeredDirectBg2 ? kDirectBg2 : 0;
    return kComposers[flags];
}

} // namespace video

u16 BlendAlpha(u16 a, u16 b) {
    return video::BlendAlpha(a, b, Machine.Video.Eva, Machine.Video.Evb);
}
u16 Brighten(u16 c) {
    return video::Brighten(c, Machine.Video.Evy);
}
u16 Darken(u16 c) {
    return video::Darken(c, Machine.Video.Evy);
}
