// The visible-layer and effect rule for one pixel and the span loop around it. Each span
// composer is one instantiation with the effect, the object target bits and the row layout
// fixed, so the loops carry no tests of them.
#include "video/compose_span.h"

#include "video/colour_effects.h"
#include "video/video_registers.h"

#include <array>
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

template <u32 Flags> inline u32 LayerColour(const LineContext& line, u32 layer, u32 x) {
    if constexpr ((Flags & kDirectBg2) != 0) {
        if (layer == 2) {
            return line.bg2Colours[x];
        }
    }
    return line.palette[line.rows[(Flags & kPainter) ? 0 : layer][x]];
}

template <u32 Flags> inline u32 ApplyEffect(const LineContext& line, u32 c) {
    if constexpr (EffectOf(Flags) == Effect::Brighten) {
        return Brighten(c, line.evy);
    } else {
        return Darken(c, line.evy);
    }
}

// cov: the pixel's background set, s: its sprite nibble, both restricted to the region.
template <u32 Flags, bool NoSprite> inline u32 ResolvePixel(const LineContext& line, u32 x, u32 cov, u32 s) {
    constexpr Effect effect = EffectOf(Flags);
    u32 top = cov ? (line.topTable >> (2 * cov)) & 3 : kBackdropRow;
    if constexpr (!NoSprite) {
        u32 ptop = (line.priorities >> (4 * top)) & 15;
        u32 v = (s & 3) | ((s & 8) ^ 8); // 8 or more when no sprite is present
        if (v <= ptop) {
            u32 sprite = line.palette[256 + line.rows[kObjRow][x]];
            if constexpr (effect == Effect::Off) {
                return sprite;
            }
            bool topIsSecond = (line.secondTargets >> top) & 1;
            if constexpr (effect == Effect::Alpha) {
                bool first = (s & 4) || (Flags & kObjFirst);
                return first && topIsSecond
                           ? BlendAlpha(sprite, LayerColour<Flags>(line, top, x), line.eva, line.evb)
                           : sprite;
            }
            if ((s & 4) && topIsSecond) {
                return BlendAlpha(sprite, LayerColour<Flags>(line, top, x), line.eva, line.evb);
            }
            if constexpr ((effect == Effect::Brighten || effect == Effect::Darken) && (Flags & kObjFirst)) {
                if (!((Flags & kSpritesOnly) && (s & 4))) {
                    return ApplyEffect<Flags>(line, sprite);
                }
            }
            return sprite;
        }
    }
    u32 colour = LayerColour<Flags>(line, top, x);
    if constexpr (effect == Effect::None || effect == Effect::Off) {
        return colour;
    } else if constexpr (effect == Effect::Brighten || effect == Effect::Darken) {
        return ((line.firstMask >> cov) & 1) ? ApplyEffect<Flags>(line, colour) : colour;
    } else {
        // Alpha: the backdrop never blends as the upper layer.
        if (cov == 0 || !((line.firstMask >> cov) & 1)) {
            return colour;
        }
        bool spriteBelow = !NoSprite && (Flags & kObjSecond) && (s & 8);
        u32 rest = cov & ~(1u << top);
        if (rest) {
            u32 below = (line.topTable >> (2 * rest)) & 3;
            if (spriteBelow && (s & 3) <= ((line.priorities >> (4 * below)) & 15)) {
                return BlendAlpha(colour, line.palette[256 + line.rows[kObjRow][x]], line.eva, line.evb);
            }
            if ((line.secondTargets >> below) & 1) {
                return BlendAlpha(colour, LayerColour<Flags>(line, below, x), line.eva, line.evb);
            }
            return colour;
        }
        if (spriteBelow) {
            return BlendAlpha(colour, line.palette[256 + line.rows[kObjRow][x]], line.eva, line.evb);
        }
        if ((line.secondTargets >> kBackdropRow) & 1) {
            return BlendAlpha(colour, line.palette[0], line.eva, line.evb);
        }
        return colour;
    }
}

inline void StorePair(u16* out, u32 x, u32 even, u32 odd) {
    u32 pair = even | odd << 16;
    std::memcpy(out + x, &pair, 4);
}

template <u32 Flags>
void ComposeSpan(const LineContext& line, u16* out, u32 x0, u32 x1, u32 bgMask, u32 objMask) {
    const u32* coverage = Machine.Video.LineMasks + kBgCoverageWord;
    const u32* objFlags = Machine.Video.LineMasks + kObjFlagsWord;
    auto nibble = [](const u32* words, u32 x) { return (words[x >> 3] >> (4 * (x & 7))) & 15; };
    auto pixel = [&](u32 x) {
        return ResolvePixel<Flags, false>(line, x, nibble(coverage, x) & bgMask,
                                          nibble(objFlags, x) & objMask);
    };
    auto plain = [&](u32 x) { return ResolvePixel<Flags, true>(line, x, nibble(coverage, x) & bgMask, 0); };
    u32 objWordMask = objMask ? ~0u : 0;
    u32 x = x0;
    if (x & 1) {
        out[x] = static_cast<u16>(pixel(x));
        ++x;
    }
    while (x + 2 <= x1) {
        // Eight pixels without a sprite take the path without sprite tests.
        if ((x & 7) == 0 && x + 8 <= x1 && (objFlags[x >> 3] & objWordMask) == 0) {
            for (u32 end = x + 8; x < end; x += 2) {
                StorePair(out, x, plain(x), plain(x + 1));
            }
            continue;
        }
        StorePair(out, x, pixel(x), pixel(x + 1));
        x += 2;
    }
    if (x < x1) {
        out[x] = static_cast<u16>(pixel(x));
    }
}

template <std::size_t... I>
constexpr std::array<SpanComposer, kFlagCount> MakeComposerTable(std::index_sequence<I...>) {
    return {&ComposeSpan<Normalize(I)>...};
}

constexpr auto kComposers = MakeComposerTable(std::make_index_sequence<kFlagCount>());

} // namespace

void BuildLineContext(LineContext& line, Rows rows, const u8* bg2Source) {
    VideoState& v = Machine.Video;
    for (u32 layer = 0; layer < 6; ++layer) {
        line.rows[layer] = v.LayerLines[layer] + kRowSlack;
    }
    if (rows == Rows::Painter) {
        line.rows[1] = line.rows[2] = line.rows[3] = line.rows[0];
    }
    if (bg2Source) {
        line.rows[2] = bg2Source;
    }
    line.palette = Machine.HostPalette;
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
