// The tables that BGxCNT and BLDCNT writes keep up to date, so that the compositors decide
// the top layer and its first-target bit with one lookup per pixel.
#include "video/renderer.h"
#include "video/video_registers.h"

using namespace video;

void UpdateLayerPriorities() {
    u32 p[4];
    for (u32 b = 0; b < 4; ++b) {
        p[b] = Reg16(kBgControl + 2 * b) & 3;
    }
    u32 table = 0;
    for (u32 m = 1; m < 16; ++m) {
        // From BG3 down with >=, so equal priorities go to the lower background number.
        u32 top = 4, best = 4;
        for (u32 b = 4; b-- > 0;) {
            if ((m >> b) & 1 && best >= p[b]) {
                top = b;
                best = p[b];
            }
        }
        table |= (top & 3) << (2 * m);
    }
    Machine.Video.TopBgTable = table;
    Machine.Video.LayerPriorities = (5u << 20) | (p[3] << 12) | (p[2] << 8) | (p[1] << 4) | p[0];
}

void UpdateFirstTargets() {
    u32 bldcnt = Reg16(kBldcnt);
    u32 mask = (bldcnt >> 5) & 1;
    for (u32 m = 1; m < 16; ++m) {
        u32 top = (Machine.Video.TopBgTable >> (2 * m)) & 3;
        mask |= ((bldcnt >> top) & 1) << m;
    }
    Machine.Video.FirstTargetMask = static_cast<u16>(mask);
}
