// Display registers 0x00-0x54: storage, read masks and the renderer tables that
// background, blend and reference point writes keep up to date.
#include "bus/io_register_table.h"
#include "video/renderer.h"

using namespace io;

namespace {

constexpr u32 kBldcnt = 0x50;

// The program writes only the IRQ enables and the line to match; the flags belong to
// the frame routine.
void WriteDispstat(u32 offset, u16 value) {
    Store16(offset, static_cast<u16>((Stored16(offset) & 0x00C7) | (value & ~0x00C7)));
}

template <u16 Mask> void WriteBgControl(u32 offset, u16 value) {
    Store16(offset, value & Mask);
    UpdateLayerPriorities();
    if (Stored16(kBldcnt) & 0xC0) {
        UpdateFirstTargets();
    }
}

void WriteBldcnt(u32 offset, u16 value) {
    Store16(offset, value & 0x3FFF);
    UpdateFirstTargets();
}

// A weight field of 16 or more saturates at 16.
u32 BlendWeight(u32 field) {
    return (field & 0x10) ? 16 : (field & 0xF);
}

void WriteBldalpha(u32 offset, u16 value) {
    Store16(offset, value & 0x1F1F);
    Machine.Video.Eva = BlendWeight(value);
    Machine.Video.Evb = BlendWeight(value >> 8);
}

void WriteBldy(u32 offset, u16 value) {
    Store16(offset, value & 0x001F);
    Machine.Video.Evy = BlendWeight(value);
}

// The reference point whose register pair starts at LowOffset, reloaded on a write to
// either half: 28 bits sign-extended, accumulator restarted.
template <u32 LowOffset> void ReloadReferencePoint() {
    const i32 point = StoredReference(LowOffset);
    switch (LowOffset) {
    case 0x28:
        Machine.Bg2RefX = point;
        Machine.Bg2AccumX = 0;
        break;
    case 0x2C:
        Machine.Bg2RefY = point;
        Machine.Bg2AccumY = 0;
        break;
    case 0x38:
        Machine.Bg3RefX = point;
        Machine.Bg3AccumX = 0;
        break;
    default:
        Machine.Bg3RefY = point;
        Machine.Bg3AccumY = 0;
        break;
    }
}

template <u32 LowOffset> void WriteReferenceLow(u32 offset, u16 value) {
    Store16(offset, value);
    ReloadReferencePoint<LowOffset>();
}

template <u32 LowOffset> void WriteReferenceHigh(u32 offset, u16 value) {
    Store16(offset, value & 0x0FFF);
    ReloadReferencePoint<LowOffset>();
}

template <u32 LowOffset>
constexpr IoRegisterSpan kReferenceLow = {LowOffset, LowOffset, ReadStored, WriteReferenceLow<LowOffset>};
template <u32 LowOffset>
constexpr IoRegisterSpan kReferenceHigh = {LowOffset + 2, LowOffset + 2, ReadMasked<0x0FFF>,
                                           WriteReferenceHigh<LowOffset>};

constexpr IoRegisterSpan kVideoRegisters[] = {
    {0x00, 0x00, ReadStored, WriteStore},                     // DISPCNT
    {0x04, 0x04, ReadMasked<0xFF3F>, WriteDispstat},          // DISPSTAT
    {0x06, 0x06, ReadMasked<0x00FF>, WriteIgnore},            // VCOUNT
    {0x08, 0x0A, ReadMasked<0xDFCF>, WriteBgControl<0xDFCF>}, // BG0CNT, BG1CNT
    {0x0C, 0x0E, ReadMasked<0xFFCF>, WriteBgControl<0xFFCF>}, // BG2CNT, BG3CNT
    {0x10, 0x1E, ReadZero, WriteMasked<0x01FF>},              // BGxHOFS, BGxVOFS
    {0x20, 0x26, ReadStored, WriteStore},                     // BG2PA-PD
    kReferenceLow<0x28>,                                      // BG2X_L
    kReferenceHigh<0x28>,                                     // BG2X_H
    kReferenceLow<0x2C>,                                      // BG2Y_L
    kReferenceHigh<0x2C>,                                     // BG2Y_H
    {0x30, 0x36, ReadStored, WriteStore},                     // BG3PA-PD
    kReferenceLow<0x38>,                                      // BG3X_L
    kReferenceHigh<0x38>,                                     // BG3X_H
    kReferenceLow<0x3C>,                                      // BG3Y_L
    kReferenceHigh<0x3C>,                                     // BG3Y_H
    {0x40, 0x46, ReadStored, WriteStore},                     // WIN0H, WIN1H, WIN0V, WIN1V
    {0x48, 0x4A, ReadMasked<0x3F3F>, WriteMasked<0x3F3F>},    // WININ, WINOUT
    {0x4C, 0x4C, ReadStored, WriteStore},                     // MOSAIC
    {kBldcnt, kBldcnt, ReadMasked<0x3FFF>, WriteBldcnt},      // BLDCNT
    {0x52, 0x52, ReadMasked<0x1F1F>, WriteBldalpha},          // BLDALPHA
    {0x54, 0x54, ReadMasked<0x001F>, WriteBldy},              // BLDY
};

} // namespace

std::span<const IoRegisterSpan> VideoRegisterSpans() {
    return kVideoRegisters;
}
