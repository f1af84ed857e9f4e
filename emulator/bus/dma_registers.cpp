// DMA registers 0xB0-0xDE: SAD and DAD writes move the internal addresses at once, and
// the CNT_H write that enables a channel reloads them and arms immediate transfers.
#include "bus/dma.h"
#include "bus/io_register_table.h"

#include <array>
#include <iterator>

using namespace io;

namespace {

// Joins the stored SAD halves into the internal source address. No mask is applied here because
// the high half was already masked when it was stored.
template <u32 Channel> u32 RegisterSource() {
    return static_cast<u32>(Stored16(DmaBase(Channel) + 2)) << 16 | Stored16(DmaBase(Channel));
}

template <u32 Channel> void WriteSourceLow(u32 offset, u16 value) {
    Store16(offset, value);
    // A SAD write moves the internal source at once, even while the channel is armed.
    Machine.DmaSource[Channel] = RegisterSource<Channel>();
}

template <u32 Channel> void WriteSourceHigh(u32 offset, u16 value) {
    // Bits above the channel's high mask are dropped before the address is rebuilt. For example,
    // channel 0 keeps 0x07FF of the high half.
    Store16(offset, value & DmaSourceHighMask(Channel));
    Machine.DmaSource[Channel] = RegisterSource<Channel>();
}

template <u32 Channel> void WriteDestLow(u32 offset, u16 value) {
    Store16(offset, value);
    Machine.DmaDest[Channel] = DmaRegisterDest(Channel);
}

template <u32 Channel> void WriteDestHigh(u32 offset, u16 value) {
    Store16(offset, value & DmaDestHighMask(Channel));
    Machine.DmaDest[Channel] = DmaRegisterDest(Channel);
}

// Only the enabling edge acts; clearing the enable bit does not stop an armed channel.
template <u32 Channel> void WriteControl(u32 offset, u16 value) {
    // This must be computed before Store16 replaces bit 15. Writing 0x8000 twice arms the channel
    // only the first time, because the second write finds bit 15 already stored.
    bool enabling = (value & 0x8000) && !(Stored16(offset) & 0x8000);
    Store16(offset, value & DmaControlMask(Channel));
    if (!enabling) {
        return;
    }
    // On the enabling edge, both internal addresses are reloaded from the registers, so any
    // progress from an earlier run is discarded.
    Machine.DmaSource[Channel] = RegisterSource<Channel>();
    Machine.DmaDest[Channel] = DmaRegisterDest(Channel);
    // Only start timing 0 (bits 12-13 clear) arms the channel here. Other timings leave the
    // channel enabled but not armed.
    if ((value & 0x3000) == 0) {
        RunDma(Channel);
    }
}

// Six halfword spans per channel. The high address halves, count and control read back through the
// same masks their writes apply.
template <u32 Channel>
constexpr IoRegisterSpan kChannel[] = {
    {DmaBase(Channel), DmaBase(Channel), ReadStored, WriteSourceLow<Channel>},
    {DmaBase(Channel) + 2, DmaBase(Channel) + 2, ReadMasked<DmaSourceHighMask(Channel)>,
     WriteSourceHigh<Channel>},
    {DmaBase(Channel) + 4, DmaBase(Channel) + 4, ReadStored, WriteDestLow<Channel>},
    {DmaBase(Channel) + 6, DmaBase(Channel) + 6, ReadMasked<DmaDestHighMask(Channel)>,
     WriteDestHigh<Channel>},
    {DmaBase(Channel) + 8, DmaBase(Channel) + 8, ReadMasked<DmaCountMask(Channel)>,
     WriteMasked<DmaCountMask(Channel)>},
    {DmaControlOffset(Channel), DmaControlOffset(Channel), ReadMasked<DmaControlMask(Channel)>,
     WriteControl<Channel>},
};

// Channel 0's count serves every channel, because all four come from the same template.
constexpr u32 kSpansPerChannel = std::size(kChannel<0>);

// Flattened at compile time in channel-major order, so DmaRegisterSpans returns one contiguous
// span. For example, channel 2's control span lands at index 2*6+5 = 17.
constexpr auto kDmaRegisters = [] {
    std::array<IoRegisterSpan, 4 * kSpansPerChannel> all{};
    const IoRegisterSpan* channels[4] = {kChannel<0>, kChannel<1>, kChannel<2>, kChannel<3>};
    for (u32 channel = 0; channel < 4; ++channel) {
        for (u32 i = 0; i < kSpansPerChannel; ++i) {
            all[channel * kSpansPerChannel + i] = channels[channel][i];
        }
    }
    return all;
}();

} // namespace

// The high half is masked again here, so the result holds no bits above the channel's mask. For
// channel 0, the halves are at 0xB6 and 0xB4.
u32 DmaRegisterDest(u32 channel) {
    u32 base = DmaBase(channel);
    return static_cast<u32>(Stored16(base + 6) & DmaDestHighMask(channel)) << 16 | Stored16(base + 4);
}

std::span<const IoRegisterSpan> DmaRegisterSpans() {
    return kDmaRegisters;
}
