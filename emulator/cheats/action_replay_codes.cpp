// Action Replay v3 code types, after decryption. The first byte holds the fields: bits 7-6 the
// sub-type (for conditionals, what a false test skips), bits 5-3 the type (0 for the plain
// codes, 1-7 the comparisons), bits 2-1 the size (8, 16, 32 bits, 3 special) and bit 0 extra.
// A first word of 0 introduces the special codes, chosen by the second word.
#include "cheats/code_decoding.h"

namespace {

// The address of the low 24 bits: bits 23-20 choose the region (02 EWRAM, 03 IWRAM, ...).
constexpr u32 AddressOf(u32 word) {
    return ((word & 0x00F00000) << 4) | (word & 0x000FFFFF);
}

// Bits 23-22 of the first word are unused: published codes leave them 0.
constexpr bool Padded(u32 word) {
    return (word & 0x00C00000) == 0;
}

struct Fields {
    u32 sub;
    u32 type;
    u32 size;
    u32 extra;
};

Fields FieldsOf(u32 word) {
    const u32 b = word >> 24;
    return {b >> 6, (b >> 3) & 7, (b >> 1) & 3, b & 1};
}

u8 WidthOf(u32 size) {
    return static_cast<u8>(1u << size);
}

Decoded Unknown(const PlainLine& line) {
    return Refused("unknown Action Replay code type " + std::to_string(line.left >> 24) +
                   " (first byte, decimal)");
}

// Types 1-7: compare the value at the address with the second word. Size 3 never holds (the
// "always skip" forms).
Decoded Conditional(const PlainLine& line, const Fields& f) {
    static constexpr Comparison kTests[8] = {
        Comparison::kNever,         Comparison::kEqual, Comparison::kNotEqual, Comparison::kSignedLess,
        Comparison::kSignedGreater, Comparison::kLess,  Comparison::kGreater,  Comparison::kAnySet};
    static constexpr Gate kGates[4] = {Gate::kCodes, Gate::kCodes, Gate::kBlock, Gate::kAllOff};
    if (f.extra) {
        return Unknown(line);
    }
    const bool always = f.size == 3;
    const u8 width = always ? 1 : WidthOf(f.size);
    Decoded d = TestCode(always ? Comparison::kNever : kTests[f.type], width, AddressOf(line.left),
                         line.right, kGates[f.sub], f.sub == 1 ? 2 : 1);
    d.plausible = d.plausible && Padded(line.left);
    if (!always && width < 4) {
        d.op.value &= (1u << (8 * width)) - 1;
        d.plausible = d.plausible && (line.right >> (8 * width)) == 0;
    }
    return d;
}

// 00: fill (v>>8)+1 bytes of v&FF; 02: (v>>16)+1 halfwords of v&FFFF; 04: one word.
Decoded Fill(const PlainLine& line, u32 size) {
    const u32 address = AddressOf(line.left);
    const u32 v = line.right;
    switch (size) {
    case 0:
        return WriteCode(address, v & 0xFF, 1, (v >> 8) + 1, 0, 1);
    case 1:
        return WriteCode(address, v & 0xFFFF, 2, (v >> 16) + 1, 0, 2);
    case 2:
        return WriteCode(address, v, 4);
    default:
        return Unknown(line);
    }
}

// 40/42/44: p = the word at the address; then [p + (v>>8)] = v&FF, [p + 2(v>>16)] = v&FFFF, or
// [p] = v.
Decoded Pointer(const PlainLine& line, u32 size) {
    const u32 address = AddressOf(line.left);
    const u32 v = line.right;
    switch (size) {
    case 0:
        return PointerCode(address, v >> 8, v & 0xFF, 1);
    case 1:
        return PointerCode(address, 2 * (v >> 16), v & 0xFFFF, 2);
    case 2:
        return PointerCode(address, 0, v, 4);
    default:
        return Unknown(line);
    }
}

// 80/82/84: add v to the value at the address.
Decoded Add(const PlainLine& line, u32 size) {
    if (size == 3) {
        return Unknown(line);
    }
    const u8 width = WidthOf(size);
    const u32 mask = width == 4 ? 0xFFFFFFFF : (1u << (8 * width)) - 1;
    Decoded d = ModifyCode(OpKind::kAdd, AddressOf(line.left), line.right & mask, width);
    d.plausible = d.plausible && (line.right & ~mask) == 0;
    return d;
}

// C4aaaaaa 0000yyyy: the hook; C6 / C7: a 16- or 32-bit write to I/O register 04aaaaaa.
Decoded Device(const PlainLine& line, const Fields& f) {
    constexpr u32 kIoBase = 0x04000000;
    const u32 offset = line.left & 0xFFFFFF;
    if (f.size == 2 && !f.extra) {
        Decoded d = NoEffect((line.right >> 16) == 0 && offset < kCartridgeSpan);
        d.hook = true;
        return d;
    }
    if (f.size == 3) {
        const u8 width = f.extra ? 4 : 2;
        Decoded d = WriteCode(kIoBase | offset, f.extra ? line.right : line.right & 0xFFFF, width);
        d.plausible = d.plausible && (width == 4 || (line.right >> 16) == 0);
        return d;
    }
    return Unknown(line);
}

// Specials: 00000000 then the selector. Some take a second line.
Decoded Special(const LineSpan& span) {
    const u32 selector = span.First().right;
    const u32 operand = selector & 0xFFFFFF;
    Decoded d;
    switch (selector) {
    case 0x00000000:
        d.op.kind = OpKind::kEnd;
        d.plausible = true;
        return d;
    case 0x40000000:
        d.op.kind = OpKind::kEndIf;
        d.plausible = true;
        return d;
    case 0x60000000:
        d.op.kind = OpKind::kElse;
        d.plausible = true;
        return d;
    default:
        break;
    }
    if ((selector & 0xFFFF00FF) == 0x08000000) {
        return NoEffect(); // slowdown
    }
    const u32 kind = selector >> 24;
    const bool buttonWrite = kind == 0x10 || kind == 0x12 || kind == 0x14;
    const bool romPatch = kind == 0x18 || kind == 0x1A || kind == 0x1C || kind == 0x1E;
    const bool slide = kind == 0x80 || kind == 0x82 || kind == 0x84;
    if (!buttonWrite && !romPatch && !slide) {
        return Refused("unknown Action Replay special code " + std::to_string(kind) +
                       " (selector byte, decimal)");
    }
    if (std::string missing = MissingLines(span, 2); !missing.empty()) {
        return Refused(missing, static_cast<u32>(span.count));
    }
    const PlainLine& data = span.lines[1];
    if (buttonWrite) {
        d = NoEffect(data.right == 0 && PlausibleAddress(AddressOf(operand), 1));
        d.evidence = false; // like GameShark's button codes
        d.warning =
            "this code acts while the cheat device's own button is held; there is no such button here, "
            "so it never acts";
    } else if (romPatch) {
        // Slots 1-4 of the device; here every patch has its own.
        d = RomPatchCode(kCartridgeBase + operand * 2, static_cast<u16>(data.left), 2);
        d.plausible = d.plausible && (data.left >> 16) == 0 && data.right == 0;
    } else {
        // Slide: cc units of v, v += ss and the address += dddd units after each.
        const u8 width = WidthOf((kind >> 1) & 3);
        const u32 step = data.right >> 24;
        const u32 count = (data.right >> 16) & 0xFF;
        d = WriteCode(AddressOf(operand), data.left, width, count, step, (data.right & 0xFFFF) * width);
        d.plausible = d.plausible && Padded(operand);
    }
    d.lines = 2;
    return d;
}

} // namespace

Decoded DecodeActionReplayCode(const LineSpan& span) {
    Decoded shared;
    if (DecodeSharedLine(span, shared)) {
        return shared;
    }
    const PlainLine& line = span.First();
    if (line.left == 0) {
        return Special(span);
    }
    const Fields f = FieldsOf(line.left);
    if (f.type != 0) {
        return Conditional(line, f);
    }
    Decoded d;
    switch (f.sub) {
    case 0:
        d = f.extra ? Unknown(line) : Fill(line, f.size);
        break;
    case 1:
        d = f.extra ? Unknown(line) : Pointer(line, f.size);
        break;
    case 2:
        d = f.extra ? Unknown(line) : Add(line, f.size);
        break;
    default:
        return Device(line, f);
    }
    d.plausible = d.plausible && Padded(line.left);
    return d;
}
