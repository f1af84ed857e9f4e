// CodeBreaker / Xploder code types (8+4 lines), after decryption. The first digit is the type,
// the other 28 bits the address; the value is 16 bits.
#include "cheats/code_decoding.h"

namespace {

constexpr u32 kAddressMask = 0x0FFFFFFF;
constexpr u32 kKeyInput = 0x04000130; // the pad's keys, a bit clear while held
constexpr u32 kKeyCode = 0xD0000020;  // the one form of type D: a test of KEYINPUT
constexpr u32 kBytesPerDataLine = 6;

u32 AddressOf(const PlainLine& line) {
    return line.left & kAddressMask;
}

u32 ValueOf(const PlainLine& line) {
    return line.right & 0xFFFF;
}

// 0000cccc 000f: the game's checksum and the device's flags.
Decoded Id(const LineSpan& span) {
    const PlainLine& line = span.First();
    Decoded d = NoEffect((line.left >> 16) == 0 && (ValueOf(line) >> 8) == 0);
    d.idMarker = true;
    d.warning = ChecksumWarning(*span.game, static_cast<u16>(line.left));
    return d;
}

// 1ooooooo 000z: the hook (master code).
Decoded Hook(const LineSpan& span) {
    Decoded d = NoEffect((ValueOf(span.First()) >> 3) == 0);
    d.hook = true;
    return d;
}

template <OpKind Kind> Decoded Modify(const LineSpan& span) {
    return ModifyCode(Kind, AddressOf(span.First()), ValueOf(span.First()), 2);
}

Decoded Write8(const LineSpan& span) {
    Decoded d = WriteCode(AddressOf(span.First()), ValueOf(span.First()) & 0xFF, 1);
    d.plausible = d.plausible && (ValueOf(span.First()) >> 8) == 0;
    return d;
}

Decoded Write16(const LineSpan& span) {
    return WriteCode(AddressOf(span.First()), ValueOf(span.First()), 2);
}

// 4aaaaaaa vvvv + iiiinnnn ssss: n halfwords, the k-th v + k*i at a + k*s.
Decoded Slide(const LineSpan& span) {
    if (std::string missing = MissingLines(span, 2); !missing.empty()) {
        return Refused(missing, static_cast<u32>(span.count));
    }
    const PlainLine& data = span.lines[1];
    Decoded d = WriteCode(AddressOf(span.First()), ValueOf(span.First()), 2, data.left & 0xFFFF,
                          data.left >> 16, ValueOf(data));
    d.lines = 2;
    return d;
}

// 5aaaaaaa nnnn + data lines: n bytes to a..., six per line read left to right.
Decoded Copy(const LineSpan& span) {
    const u32 bytes = ValueOf(span.First());
    const u32 lines = 1 + (bytes + kBytesPerDataLine - 1) / kBytesPerDataLine;
    if (std::string missing = MissingLines(span, lines); !missing.empty()) {
        return Refused(missing, static_cast<u32>(span.count));
    }
    Decoded d = WriteCode(AddressOf(span.First()), 0, 1);
    if (!d.problem.empty()) {
        d.lines = lines;
        return d;
    }
    d.op.kind = OpKind::kCopy;
    d.lines = lines;
    for (u32 i = 0; i < bytes; ++i) {
        const PlainLine& data = span.lines[1 + i / kBytesPerDataLine];
        const u32 at = i % kBytesPerDataLine;
        const u32 byte = at < 4 ? data.left >> (24 - 8 * at) : data.right >> (8 - 8 * (at - 4));
        d.op.data.push_back(byte & 0xFF);
    }
    return d;
}

template <Comparison Kind> Decoded If(const LineSpan& span) {
    return TestCode(Kind, 2, AddressOf(span.First()), ValueOf(span.First()), Gate::kCodes, 1);
}

// D0000020 kkkk: the next code runs while every key of the mask is held.
Decoded KeyIf(const LineSpan& span) {
    if (span.First().left != kKeyCode) {
        return Refused("unknown CodeBreaker code: type D is only D0000020 (a key test)");
    }
    Decoded d = TestCode(Comparison::kNoneSet, 2, kKeyInput, ValueOf(span.First()), Gate::kCodes, 1);
    d.plausible = (ValueOf(span.First()) >> 10) == 0;
    return d;
}

// A type-9 line that decrypts as one would set a new seed: how the device treats that is not
// known, so it is not guessed at.
Decoded Reseed(const LineSpan&) {
    return Refused(
        "a second seed line (type 9) inside encrypted codes is not supported: it and the lines after it "
        "cannot be read");
}

using Rule = Decoded (*)(const LineSpan&);
constexpr Rule kRules[16] = {Id,
                             Hook,
                             Modify<OpKind::kOr>,
                             Write8,
                             Slide,
                             Copy,
                             Modify<OpKind::kAnd>,
                             If<Comparison::kEqual>,
                             Write16,
                             Reseed,
                             If<Comparison::kNotEqual>,
                             If<Comparison::kSignedGreater>,
                             If<Comparison::kSignedLess>,
                             KeyIf,
                             Modify<OpKind::kAdd>,
                             If<Comparison::kAnySet>};

} // namespace

Decoded DecodeCodeBreakerCode(const LineSpan& span) {
    return kRules[span.First().left >> 28](span);
}
