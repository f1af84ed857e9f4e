// The compositors for lines without windows: backgrounds and sprites, sprites alone, and
// the direct-colour bitmaps of modes 3 and 5.
#include "video/compose_span.h"
#include "video/layer_renderers.h"
#include "video/video_registers.h"

using namespace video;

namespace {

void ComposeWhole(u16* out, Rows rows, bool spritesOnly) {
    LineContext line;
    BuildLineContext(line, rows);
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
    ComposeWhole(Machine.LinePointer, rows, false);
}

void ComposeSpritesOnly(u16* out) {
    ComposeWhole(out, Rows::Layered, true);
}

// The renderer has set BG2's coverage for the pixels inside the mode 3 or 5 bitmap.
void ComposeDirectBitmapLine() {
    ComposeWhole(Machine.LinePointer, Rows::LayeredDirectBg2, false);
}
