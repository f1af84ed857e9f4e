// What the per-device decoders share: the lines of one cheat as plain words, the result of
// decoding one code, and the checks on the memory a code may touch.
#pragma once

#include "cheats/cheat_ops.h"
#include "core/types.h"

#include <string>

// What identifies the running game to the ID codes: the word at 080000AC (the game code) and
// the CRC-16 of the first 64 KiB of the image, padded with 0xFF.
struct GameIdentity {
    bool known = false;
    u32 codeWord = 0;
    u16 crc = 0;
};

// One line of a cheat, decrypted where its format is encrypted.
struct PlainLine {
    u32 left;
    u32 right;
};

// The lines from the code being decoded to the end of its cheat.
struct LineSpan {
    const PlainLine* lines;
    size_t count;
    const GameIdentity* game;

    const PlainLine& First() const { return lines[0]; }
};

// One decoded code: the operation and how many lines it took, or why it cannot run.
struct Decoded {
    CheatOp op;
    u32 lines = 1;
    // Its addresses lie inside real memory and are aligned: used to tell encrypted from plain.
    bool plausible = false;
    bool evidence = true; // counts towards the reading it was decoded with
    bool hook = false;    // a hook (master) line, which tells one device's plain lines from another's
    bool idMarker = false;
    std::string problem;
    std::string warning;
};

Decoded Refused(std::string problem, u32 lines = 1);
Decoded NoEffect(bool plausible = true);
// A write of `width` bytes at address (and the units after it); refused outside RAM and I/O.
Decoded WriteCode(u32 address, u32 value, u8 width, u32 count = 1, u32 valueStep = 0, u32 addressStep = 0);
Decoded ModifyCode(OpKind kind, u32 address, u32 value, u8 width);
Decoded PointerCode(u32 address, u32 offset, u32 value, u8 width);
Decoded TestCode(Comparison test, u8 width, u32 address, u32 value, Gate gate, u32 codes = 1);
Decoded RomPatchCode(u32 address, u16 value, u32 lines);
// The problem when a code needs more lines than its cheat has left; empty when it has them.
std::string MissingLines(const LineSpan& span, u32 needed);
// The warning for a game-ID code naming another game: by game code (GameShark, Action Replay)
// or by checksum (CodeBreaker).
std::string GameCodeWarning(const GameIdentity& game, u32 codeWord);
std::string ChecksumWarning(const GameIdentity& game, u16 crc);

// Cheats read and write only the machine's RAM and I/O (regions 2-7): the BIOS, cartridge and
// backup regions have side effects (serial EEPROM, clock port, Flash commands) and hold the
// save, which no cheat may put at risk.
constexpr bool CheatCanAccess(u32 address) {
    const u32 region = (address >> 24) & 0xF;
    return region >= 2 && region <= 7 && (address >> 28) == 0;
}
// Inside the memory that is really there (not a mirror) and aligned to the width.
bool PlausibleAddress(u32 address, u32 width);

// The cartridge's address space and the largest image.
constexpr u32 kCartridgeBase = 0x08000000;
constexpr u32 kCartridgeSpan = 0x02000000;

// Decoders of one code at the start of the span, one per device family.
Decoded DecodeGameSharkCode(const LineSpan& span);
Decoded DecodeActionReplayCode(const LineSpan& span);
Decoded DecodeCodeBreakerCode(const LineSpan& span);

// Lines both 8+8 devices share: the game ID (`gggggggg 001DC0DE`) and the re-key line
// (`DEADFACE 0000xxxx`). True when the line is one of them; `out` is then its result.
bool DecodeSharedLine(const LineSpan& span, Decoded& out);
constexpr u32 kRekeyWord = 0xDEADFACE;
