// The decoded form of every code type: a small set of operations that the engine runs each
// frame. Each code of a list, however many lines it spans, becomes exactly one operation, so
// that a conditional's "skip the next n codes" counts operations.
#pragma once

#include "core/types.h"

#include <vector>

enum class OpKind : u8 {
    kNothing,      // ID, hook, slowdown and device-button lines: accepted, no effect
    kWrite,        // count units of `width` bytes: value at address, then both advance by the steps
    kPointerWrite, // value at ([address] + offset)
    kAdd,          // [address] += value
    kOr,           // [address] |= value
    kAnd,          // [address] &= value
    kListWrite,    // value at every address in `data`
    kCopy,         // the bytes in `data` from address on
    kIf,           // test [address] against value; on false, skip by `gate`
    kElse,         // reached at the end of a true block: continue at `jump`
    kEndIf,
    kEnd,      // end of the code list: nothing after it in its cheat runs
    kRomPatch, // the halfword at address (cartridge) reads as value while the cheat is on
};

enum class Comparison : u8 {
    kEqual,
    kNotEqual,
    kSignedLess,
    kSignedGreater,
    kLess,
    kGreater,
    kAnySet,  // (memory & value) != 0
    kNoneSet, // (memory & value) == 0: all keys of an active-low key mask held
    kNever,   // the "always skip" forms
};

enum class Gate : u8 {
    kCodes,  // false: skip the next `count` codes
    kBlock,  // false: continue after the matching ELSE or ENDIF (`jump`)
    kAllOff, // false: no further code runs in this frame
};

struct CheatOp {
    OpKind kind = OpKind::kNothing;
    u8 width = 0; // bytes: 1, 2 or 4
    Comparison test = Comparison::kEqual;
    Gate gate = Gate::kCodes;
    u32 address = 0;
    u32 value = 0;
    u32 count = 1;       // units written, or codes a false test skips
    u32 valueStep = 0;   // added to the value after each unit
    u32 addressStep = 0; // bytes added to the address after each unit; the pointer offset
    u32 jump = 0;        // operation index to continue at (kIf with kBlock, kElse)
    std::vector<u32> data;

    bool operator==(const CheatOp&) const = default;
};
