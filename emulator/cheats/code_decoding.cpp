// The checks and constructors the device decoders share.
#include "cheats/code_decoding.h"

#include "core/machine_state.h"

#include <cstdio>

namespace {

// Gives zero-padded uppercase hexadecimal, e.g. Hex(0x1A, 4) gives "001A"; the 12-byte buffer
// holds eight digits and the terminator.
std::string Hex(u32 value, int digits) {
    char text[12];
    std::snprintf(text, sizeof(text), "%0*X", digits, value);
    return text;
}

std::string OutsideMessage(u32 address) {
    return "address " + Hex(address, 8) +
           " is outside RAM and I/O (02000000-07FFFFFF), which is all a cheat "
           "may change";
}

// Takes the four bytes from the least significant up and shows any byte outside printable ASCII as
// '?'.
std::string GameCodeText(u32 word) {
    std::string text;
    for (u32 i = 0; i < 4; ++i) {
        const char c = static_cast<char>(word >> (8 * i));
        text += c >= 0x20 && c < 0x7F ? c : '?';
    }
    return text;
}

} // namespace

// Leaves the operation at its default kind, kNothing, and records how many lines the refused code
// took.
Decoded Refused(std::string problem, u32 lines) {
    Decoded d;
    d.lines = lines;
    d.problem = std::move(problem);
    return d;
}

Decoded NoEffect(bool plausible) {
    Decoded d;
    d.plausible = plausible;
    return d;
}

// The top byte picks the region; the offset must be below that region's size and the address a
// multiple of width (1, 2 or 4). For example, 0x02000001 at width 2 fails on alignment alone.
bool PlausibleAddress(u32 address, u32 width) {
    const u32 offset = address & 0x00FFFFFF;
    u32 size = 0;
    switch (address >> 24) {
    case 0x2:
        size = kEwramSize;
        break;
    case 0x3:
        size = kIwramSize;
        break;
    case 0x4:
        size = kIoSize;
        break;
    case 0x5:
        size = kPaletteSize;
        break;
    case 0x6:
        size = kVramSize;
        break;
    case 0x7:
        size = kOamSize;
        break;
    default:
        return false;
    }
    return offset < size && (address & (width - 1)) == 0;
}

Decoded WriteCode(u32 address, u32 value, u8 width, u32 count, u32 valueStep, u32 addressStep) {
    // An address that CheatCanAccess rejects never yields an operation; an accepted address is
    // judged separately by PlausibleAddress.
    if (!CheatCanAccess(address)) {
        return Refused(OutsideMessage(address));
    }
    Decoded d;
    d.op.kind = OpKind::kWrite;
    d.op.width = width;
    d.op.address = address;
    d.op.value = value;
    d.op.count = count;
    d.op.valueStep = valueStep;
    d.op.addressStep = addressStep;
    d.plausible = PlausibleAddress(address, width);
    return d;
}

Decoded ModifyCode(OpKind kind, u32 address, u32 value, u8 width) {
    // Uses WriteCode's access check and plausibility, then changes only the kind.
    Decoded d = WriteCode(address, value, width);
    d.op.kind = kind;
    return d;
}

Decoded PointerCode(u32 address, u32 offset, u32 value, u8 width) {
    // The pointer's own location is checked as a 4-byte word because the engine reads 32 bits
    // there; the target address is checked only when the engine writes.
    Decoded d = WriteCode(address, value, 4);
    d.op.kind = OpKind::kPointerWrite;
    d.op.width = width;
    d.op.addressStep = offset;
    return d;
}

Decoded TestCode(Comparison test, u8 width, u32 address, u32 value, Gate gate, u32 codes) {
    // Substituting the start of EWRAM lets the always-skip forms pass the access check whatever
    // their address field holds.
    constexpr u32 kNothingRead = 0x02000000; // the always-skip forms read nothing
    Decoded d = WriteCode(test == Comparison::kNever ? kNothingRead : address, value, width);
    d.op.kind = OpKind::kIf;
    d.op.test = test;
    d.op.gate = gate;
    d.op.count = codes;
    return d;
}

Decoded RomPatchCode(u32 address, u16 value, u32 lines) {
    Decoded d;
    d.op.kind = OpKind::kRomPatch;
    d.op.width = 2;
    d.op.address = address;
    d.op.value = value;
    d.lines = lines;
    // Unsigned wrap-around lets one comparison test both bounds: an address below kCartridgeBase
    // turns into a huge offset and fails.
    d.plausible = address - kCartridgeBase < kCartridgeSpan;
    return d;
}

std::string MissingLines(const LineSpan& span, u32 needed) {
    // An empty string means the span has enough lines; for example, needed 2 with one line left
    // gives the message.
    if (span.count >= needed) {
        return {};
    }
    return "this code needs " + std::to_string(needed) + " lines and only " + std::to_string(span.count) +
           " are left in the cheat";
}

std::string GameCodeWarning(const GameIdentity& game, u32 codeWord) {
    if (!game.known || game.codeWord == codeWord) {
        return {};
    }
    return "this list is for another game (game code " + GameCodeText(codeWord) + ", this game's is " +
           GameCodeText(game.codeWord) + ")";
}

std::string ChecksumWarning(const GameIdentity& game, u16 crc) {
    if (!game.known || game.crc == crc) {
        return {};
    }
    return "this list is for another game (checksum " + Hex(crc, 4) + ", this game's is " + Hex(game.crc, 4) +
           ")";
}

// Returns false for any line that is neither an ID line nor a re-key line, leaving out untouched.
bool DecodeSharedLine(const LineSpan& span, Decoded& out) {
    constexpr u32 kIdMarker = 0x001DC0DE;
    const PlainLine& line = span.First();
    if (line.right == kIdMarker) {
        out = NoEffect();
        out.idMarker = true;
        // The left word of an ID line holds the game code that is compared with the running
        // game's.
        out.warning = GameCodeWarning(*span.game, line.left);
        return true;
    }
    if (line.left == kRekeyWord) {
        out =
            Refused("a re-key code (DEADFACE) changes the cipher with tables inside the device that are not "
                    "public: it and the lines after it cannot be read");
        // The line is judged plausible only when the right word's upper halfword is zero, e.g.
        // 0x00001234 but not 0x12340000.
        out.plausible = (line.right >> 16) == 0;
        return true;
    }
    return false;
}
