// The compositors for lines with windows: the line is cut into spans of one window region
// (WIN0, WIN1, OBJ window, outside), each composed with that region's layer and effect
// enables.
#include "video/compose_span.h"
#include "video/layer_renderers.h"
#include "video/video_registers.h"

#include <algorithm>

using namespace video;

namespace {

struct WindowRange {
    u32 left = 0;
    u32 right = 0; // exclusive; left == right: inactive on this line
};

// A window covers left <= x < min(right, 240) on lines top <= VCOUNT < bottom; without
// wrap-around, left >= right or top >= bottom leaves it inactive.
WindowRange RangeOf(u32 dispcntBit, u32 hOffset, u32 vOffset) {
    u32 h = Reg16(hOffset);
    u32 v = Reg16(vOffset);
    u32 line = Vcount();
    u32 left = h >> 8, right = h & 0xFF, top = v >> 8, bottom = v & 0xFF;
    if (!(Reg16(kDispcnt) & dispcntBit) || !(top <= line && line < bottom) || left >= right) {
        return {};
    }
    return {std::min(left, kScreenWidth), std::min(right, kScreenWidth)};
}

bool Inside(const WindowRange& r, u32 x) {
    return r.left <= x && x < r.right;
}

bool ObjWindowBit(u32 x) {
    return (Machine.Video.ObjWindowMask[x >> 5] >> (31 - (x & 31))) & 1;
}

struct RegionComposers {
    SpanComposer withEffects;
    SpanComposer withoutEffects;
};

void ComposeRegion(LineContext& line, const RegionComposers& composers, u16* out, u32 x0, u32 x1, u32 control,
                   u32 bgAllowed) {
    SpanComposer compose = (control & 0x20) ? composers.withEffects : composers.withoutEffects;
    compose(line, out, x0, x1, control & bgAllowed, (control & 0x10) ? 15 : 0);
}

// The composers change only with BLDCNT and the row layout, which lines seldom change.
const RegionComposers& ComposersFor(u32 bldcnt, Rows rows) {
    static u32 cachedBldcnt = ~0u;
    static Rows cachedRows = Rows::Layered;
    static RegionComposers cached{};
    if (bldcnt != cachedBldcnt || rows != cachedRows) {
        cached = {SelectSpanComposer(static_cast<Effect>((bldcnt >> 6) & 3), bldcnt, rows),
                  SelectSpanComposer(Effect::Off, bldcnt, rows)};
        cachedBldcnt = bldcnt;
        cachedRows = rows;
    }
    return cached;
}

void CompareSwap(u32& a, u32& b) {
    u32 low = std::min(a, b);
    b = std::max(a, b);
    a = low;
}

void ComposeWindowed(u16* out, u32 bgAllowed, Rows rows = Rows::Layered) {
    LineContext line;
    BuildLineContext(line, rows);
    const RegionComposers& composers = ComposersFor(Reg16(kBldcnt), rows);
    WindowRange win0 = RangeOf(0x2000, kWin0H, kWin0V);
    WindowRange win1 = RangeOf(0x4000, kWin1H, kWin1V);
    bool objWindow = Reg16(kDispcnt) & 0x8000;
    u32 winIn = Reg16(kWinIn);
    u32 winOut = Reg16(kWinOut);

    // The region can only change at a window edge.
    // The four window edges lie within 0-240; a sorting network puts them in order.
    u32 edges[6] = {0, win0.left, win0.right, win1.left, win1.right, kScreenWidth};
    CompareSwap(edges[1], edges[2]);
    CompareSwap(edges[3], edges[4]);
    CompareSwap(edges[1], edges[3]);
    CompareSwap(edges[2], edges[4]);
    CompareSwap(edges[2], edges[3]);
    for (u32 e = 0; e + 1 < 6; ++e) {
        u32 x0 = edges[e], x1 = edges[e + 1];
        if (x0 == x1) {
            continue;
        }
        if (Inside(win0, x0)) {
            ComposeRegion(line, composers, out, x0, x1, winIn & 0x3F, bgAllowed);
        } else if (Inside(win1, x0)) {
            ComposeRegion(line, composers, out, x0, x1, (winIn >> 8) & 0x3F, bgAllowed);
        } else if (!objWindow) {
            ComposeRegion(line, composers, out, x0, x1, winOut & 0x3F, bgAllowed);
        } else {
            // Outside WIN0 and WIN1 the OBJ window mask decides, in runs of equal bits.
            for (u32 x = x0; x < x1;) {
                bool inObj = ObjWindowBit(x);
                u32 end = x + 1;
                while (end < x1 && ObjWindowBit(end) == inObj) {
                    ++end;
                }
                u32 control = inObj ? (winOut >> 8) & 0x3F : winOut & 0x3F;
                ComposeRegion(line, composers, out, x, end, control, bgAllowed);
                x = end;
            }
        }
    }
}

} // namespace

void ComposeLineWindowed() {
    ComposeWindowed(Machine.LinePointer, 15);
}

void ComposeSpritesOnlyWindowed(u16* out) {
    ComposeWindowed(out, 0);
}

void ComposeDirectBitmapLineWindowed() {
    ComposeWindowed(Machine.LinePointer, 4, Rows::LayeredDirectBg2);
}
