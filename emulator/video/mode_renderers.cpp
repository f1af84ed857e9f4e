// The mode entries called by the frame routine for each drawn line, and the per-line
// clears of the mask and window buffers.
#include "video/layer_renderers.h"
#include "video/renderer.h"
#include "video/video_registers.h"

#include <cstring>

using namespace video;

namespace {

constexpr u32 kBg2Enabled = 0x400;

bool WindowsOn() {
    return Reg16(kDispcnt) & kWindowsOn;
}

template <u32 Mode> constexpr bool IsAffine(u32 b) {
    return Mode == 2 || (Mode == 1 && b == 2);
}

template <u32 Mode> void RenderBackground(u8* row, u32 b, bool over) {
    if constexpr (Mode == 0) {
        over ? RenderTextBgOver(row, b) : RenderTextBgOpaque(row, b);
    } else if constexpr (Mode == 4) {
        over ? RenderIndexedBitmapBg<true>(row) : RenderIndexedBitmapBg<false>(row);
    } else {
        if (IsAffine<Mode>(b)) {
            over ? RenderAffineBgOver(row, b) : RenderAffineBgOpaque(row, b);
        } else {
            over ? RenderTextBgOver(row, b) : RenderTextBgOpaque(row, b);
        }
    }
}

void ComposeWithoutBackgrounds() {
    std::memset(Machine.Video.LayerLines[0] + kRowSlack, 0, kScreenWidth);
    RenderSprites();
    if (WindowsOn()) {
        ComposeSpritesOnlyWindowed(Machine.LinePointer);
    } else {
        ComposeSpritesOnly(Machine.LinePointer);
    }
}

// Modes 0-2 and 4, whose backgrounds are rows of palette indices. Layered mode keeps each
// background in its own row (windows and alpha need the layers below the top one); painter's
// mode draws them back to front into row 0.
template <u32 Mode> void RenderIndexedMode() {
    constexpr u32 kConsidered = Mode == 0 ? 0xF : Mode == 1 ? 0x7 : Mode == 2 ? 0xC : 0x4;
    u32 enabled = (Reg16(kDispcnt) >> 8) & kConsidered;
    if (enabled == 0) {
        ComposeWithoutBackgrounds();
        return;
    }
    bool windows = WindowsOn();
    u8(*rows)[kRowBytes] = Machine.Video.LayerLines;
    if (windows || BlendEffect() == kEffectAlpha) {
        for (u32 b = 4; b-- > 0;) {
            if ((enabled >> b) & 1) {
                RenderBackground<Mode>(rows[b], b, false);
            }
        }
    } else {
        bool first = true;
        for (u32 priority = 4; priority-- > 0;) {
            for (u32 b = 4; b-- > 0;) {
                if ((enabled >> b) & 1 && (Reg16(kBgControl + 2 * b) & 3) == priority) {
                    RenderBackground<Mode>(rows[0], b, !first);
                    first = false;
                }
            }
        }
    }
    RenderSprites();
    if (windows) {
        ComposeLineWindowed();
    } else {
        ComposeLine();
    }
}

// Modes 3 and 5: BG2's colours come from the bitmap itself, not through the palette.
template <u32 Mode> void RenderDirectMode() {
    if (!(Reg16(kDispcnt) & kBg2Enabled)) {
        ComposeWithoutBackgrounds();
        return;
    }
    RenderDirectBitmapBg<Mode>();
    RenderSprites();
    if (WindowsOn()) {
        ComposeDirectBitmapLineWindowed();
    } else {
        ComposeDirectBitmapLine();
    }
}

} // namespace

void RenderMode0() {
    RenderIndexedMode<0>();
}
void RenderMode1() {
    RenderIndexedMode<1>();
}
void RenderMode2() {
    RenderIndexedMode<2>();
}
void RenderMode3() {
    RenderDirectMode<3>();
}
void RenderMode4() {
    RenderIndexedMode<4>();
}
void RenderMode5() {
    RenderDirectMode<5>();
}

void ClearLineMasks() {
    std::memset(Machine.Video.LineMasks, 0, sizeof(Machine.Video.LineMasks));
}

void ClearWindowBuffer() {
    std::memset(Machine.Video.ObjWindowMask, 0, sizeof(Machine.Video.ObjWindowMask));
}
