// The internal reference points of BG2 and BG3: where each line of a rotation/scaling layer
// starts, and how the point moves from line to line.
#include "video/affine_layer.h"

#include "video/video_registers.h"

namespace video {
namespace {

struct ReferencePoint {
    i32& x;
    i32& y;
    i32& accumX;
    i32& accumY;
};

ReferencePoint ReferenceOf(u32 b) {
    MachineState& m = Machine;
    if (b == 2) {
        return {m.Bg2RefX, m.Bg2RefY, m.Bg2AccumX, m.Bg2AccumY};
    }
    return {m.Bg3RefX, m.Bg3RefY, m.Bg3AccumX, m.Bg3AccumY};
}

i32 Param(u32 b, u32 index) {
    return static_cast<i16>(Reg16(kBg2Params + (b - 2) * 0x10 + index * 2));
}

// The reciprocals of BG2's and BG3's last steps along x and y. A cache only: any content
// gives the same runs. One per thread, as machines may run on several.
StepDivisor (&DivisorsOf(u32 b))[2] {
    thread_local StepDivisor divisors[2][2];
    return divisors[b - 2];
}

// Emulated fixed-point arithmetic wraps like the hardware's 32-bit registers.
void AddWrapping(i32& a, i32 b) {
    a = static_cast<i32>(static_cast<u32>(a) + static_cast<u32>(b));
}

} // namespace

AffineLine AffineLineOf(u32 b) {
    ReferencePoint ref = ReferenceOf(b);
    return {Reg16(kBgControl + 2 * b),     static_cast<u32>(ref.x),       static_cast<u32>(ref.y),
            static_cast<u32>(Param(b, 0)), static_cast<u32>(Param(b, 2)), DivisorsOf(b)};
}

// Vertical mosaic keeps the point at the block's first line; the steps of the block's
// lines are collected and added when the next block begins.
void AdvanceReference(u32 b, u32 control) {
    ReferencePoint ref = ReferenceOf(b);
    AddWrapping(ref.accumX, Param(b, 1));
    AddWrapping(ref.accumY, Param(b, 3));
    u32 height = MosaicHeight<false>();
    if ((control & 0x40) && height > 1 && (Vcount() + 1) % height != 0) {
        return;
    }
    AddWrapping(ref.x, ref.accumX);
    AddWrapping(ref.y, ref.accumY);
    ref.accumX = ref.accumY = 0;
}

} // namespace video
