// GameShark Advance / Action Replay v1-v2 code types, after decryption. The first digit is the
// type; the address is the other 28 bits of the first word.
#include "cheats/code_decoding.h"

namespace {

constexpr u32 kAddressMask = 0x0FFFFFFF;

u32 AddressOf(const PlainLine& line) {
    return line.left & kAddressMask;
}

template <u8 Width> Decoded Write(const LineSpan& span) {
    const PlainLine& line = span.First();
    const u32 valueMask = Width == 4 ? 0xFFFFFFFF : (1u << (8 * Width)) - 1;
    Decoded d = WriteCode(AddressOf(line), line.right & valueMask, Width);
    d.plausible = d.plausible && (line.right & ~valueMask) == 0;
    return d;
}

// 3000nnnn vvvvvvvv, then the addresses two per line, the last line padded with 0: n-1 of them.
Decoded ListWrite(const LineSpan& span) {
    const PlainLine& line = span.First();
    const u32 addresses = (line.left & 0xFFFF) == 0 ? 0 : (line.left & 0xFFFF) - 1;
    const u32 lines = 1 + (addresses + 1) / 2;
    if (std::string missing = MissingLines(span, lines); !missing.empty()) {
        return Refused(missing, static_cast<u32>(span.count));
    }
    Decoded d = NoEffect((line.left & 0x0FFF0000) == 0);
    d.op.kind = OpKind::kListWrite;
    d.op.width = 4;
    d.op.value = line.right;
    d.lines = lines;
    for (u32 i = 0; i < addresses; ++i) {
        const PlainLine& part = span.lines[1 + i / 2];
        const u32 address = i % 2 == 0 ? part.left : part.right;
        if (!CheatCanAccess(address)) {
            return Refused(WriteCode(address, 0, 4).problem, lines);
        }
        d.plausible = d.plausible && PlausibleAddress(address, 4);
        d.op.data.push_back(address);
    }
    return d;
}

// 60pppppp f000vvvv: f says whether the patch is on from power-on or once the hook ran; here
// it is on while the cheat is. Only the low 24 bits count, as some tools write 6+(address>>1).
Decoded RomPatch(const LineSpan& span) {
    const PlainLine& line = span.First();
    Decoded d = RomPatchCode(kCartridgeBase + (line.left & 0xFFFFFF) * 2, static_cast<u16>(line.right), 1);
    d.plausible = d.plausible && (line.right & 0x0FFF0000) == 0 && (line.right >> 28) <= 1;
    return d;
}

// 8r1ppppp / 8r2ppppp: writes while the device's button is held; 80F00000: slowdown.
Decoded DeviceButton(const LineSpan& span) {
    const PlainLine& line = span.First();
    if (line.left == 0x80F00000) {
        return NoEffect((line.right >> 16) == 0);
    }
    const u32 width = (line.left >> 20) & 0xF;
    const u32 address = (line.left & 0x0F000000) | (line.left & 0xFFFFF);
    Decoded d = NoEffect((width == 1 || width == 2) && PlausibleAddress(address, width) &&
                         (line.right >> (8 * width)) == 0);
    // Rare, and shaped like Action Replay's adds: they are no evidence for either device.
    d.evidence = false;
    d.warning =
        "this code acts while the cheat device's own button is held; there is no such button here, so "
        "it never acts";
    return d;
}

// Daaaaaaa 0000vvvv: the next code runs only while the halfword at a is v.
Decoded IfNext(const LineSpan& span) {
    const PlainLine& line = span.First();
    Decoded d = TestCode(Comparison::kEqual, 2, AddressOf(line), line.right & 0xFFFF, Gate::kCodes, 1);
    d.plausible = d.plausible && (line.right >> 16) == 0;
    return d;
}

// E0nnvvvv 0aaaaaaa: the next nn codes run only while the halfword at a is v.
Decoded IfCodes(const LineSpan& span) {
    const PlainLine& line = span.First();
    Decoded d = TestCode(Comparison::kEqual, 2, line.right, line.left & 0xFFFF, Gate::kCodes,
                         (line.left >> 16) & 0xFF);
    d.plausible = d.plausible && (line.left & 0x0F000000) == 0;
    return d;
}

// Faaaaaaa 00000x0y: the hook (master code).
Decoded Hook(const LineSpan& span) {
    const PlainLine& line = span.First();
    Decoded d = NoEffect(AddressOf(line) - kCartridgeBase < kCartridgeSpan && (line.right & 0xFFFFF0F0) == 0);
    d.hook = true;
    return d;
}

Decoded Unknown(const LineSpan& span) {
    return Refused("unknown GameShark code type " +
                   std::string(1, "0123456789ABCDEF"[span.First().left >> 28]));
}

using Rule = Decoded (*)(const LineSpan&);
constexpr Rule kRules[16] = {Write<1>,     Write<2>, Write<4>, ListWrite, Unknown, Unknown, RomPatch, Unknown,
                             DeviceButton, Unknown,  Unknown,  Unknown,   Unknown, IfNext,  IfCodes,  Hook};

} // namespace

Decoded DecodeGameSharkCode(const LineSpan& span) {
    Decoded shared;
    if (DecodeSharedLine(span, shared)) {
        return shared;
    }
    return kRules[span.First().left >> 28](span);
}
