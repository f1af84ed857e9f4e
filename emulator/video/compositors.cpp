// The compositors for lines without windows: backgrounds and sprites, sprites alone, and
// the mode 4 and mode 5 bitmaps.
#include "video/compose_span.h"
#include "video/layer_renderers.h"
#include "video/video_registers.h"

using namespace video;

namespace {

void ComposeWhole(u16* out, Rows rows, const u8* bg2Source, bool spritesOnly) {
    LineContext line;
    BuildLineContext(line, rows, bg2Source);
    u32 bldcnt = Reg16(kBldcnt);
    Effect effect = static_cast<Effect>((bldcnt >> 6) & 3);
    SelectSpanComposer(effect, bldcnt, rows, spritesOnly)(line, out, 0, kScreenWidth, spritesOnly ? 0 : 15,
                                                          15);
}

} // namespace

// Alpha blending needs the layer below the top one, so it composes from the layers' own
// rows; the other effects only need the top layer, which painter's mode left in row 0.
void ComposeLine() {
    Rows rows = BlendEffect() == kEffectAlpha ? Rows::Layered : Rows::Painter;
    ComposeWhole(Machine.LinePointer, rows, nullptr, false);
}

void ComposeSpritesOnly(u16* out) {
    ComposeWhole(out, Rows::Layered, nullptr, true);
}

// BG2 counts as present at every pixel of the bitmap, index 0 included.
void ComposeBitmapLine(const u8* source) {
    u32* coverage = Machine.Video.LineMasks + kBgCoverageWord;
    for (u32 group = 0; group < kScreenWidth / 8; ++group) {
        coverage[group] = 0x44444444;
    }
    ComposeWhole(Machine.LinePointer, Rows::Layered, source, false);
}

// The renderer has set BG2's coverage for the pixels inside the mode 5 bitmap.
void ComposeDirectBitmapLine() {
    ComposeWhole(Machine.LinePointer, Rows::LayeredDirectBg2, nullptr, false);
}
