// Running the decoded cheats: the per-frame pass over the enabled cheats' operations, and the
// set of ROM patches that follows the list.
#include "cheats/cheat_engine.h"

#include "bus/bus.h"
#include "cheats/rom_patches.h"
#include "core/machine_state.h"

#include <algorithm>

namespace {

struct Engine {
    CheatList list;
    std::vector<DecodedCheat> decoded;
    bool romPatchesChanged = false;
    bool anyCode = false; // an enabled cheat has an operation to run each frame
};

Engine engine;

// A fill longer than the largest memory (EWRAM, in bytes) only repeats its mirrors: it is cut
// there, which also bounds the time one code can take.
constexpr u32 kMostUnits = kEwramSize;

u32 Read(u32 address, u8 width) {
    switch (width) {
    case 1:
        return BusRead8(address);
    case 2:
        return BusRead16(address);
    default:
        return BusRead32(address);
    }
}

// Writes reach only RAM and I/O, whatever a pointer or a slide arrives at.
void Write(u32 address, u32 value, u8 width) {
    if (!CheatCanAccess(address)) {
        return;
    }
    switch (width) {
    case 1:
        BusWrite8(address, static_cast<u8>(value));
        break;
    case 2:
        BusWrite16(address, static_cast<u16>(value));
        break;
    default:
        BusWrite32(address, value);
        break;
    }
}

i32 Signed(u32 value, u8 width) {
    const u32 shift = 32 - 8 * width;
    return static_cast<i32>(value << shift) >> shift;
}

bool Holds(const CheatOp& op) {
    if (op.test == Comparison::kNever) {
        return false;
    }
    const u32 memory = Read(op.address, op.width);
    switch (op.test) {
    case Comparison::kEqual:
        return memory == op.value;
    case Comparison::kNotEqual:
        return memory != op.value;
    case Comparison::kSignedLess:
        return Signed(memory, op.width) < Signed(op.value, op.width);
    case Comparison::kSignedGreater:
        return Signed(memory, op.width) > Signed(op.value, op.width);
    case Comparison::kLess:
        return memory < op.value;
    case Comparison::kGreater:
        return memory > op.value;
    case Comparison::kAnySet:
        return (memory & op.value) != 0;
    default:
        return (memory & op.value) == 0;
    }
}

void Apply(const CheatOp& op) {
    switch (op.kind) {
    case OpKind::kWrite: {
        u32 address = op.address;
        u32 value = op.value;
        for (u32 unit = 0; unit < std::min(op.count, kMostUnits); ++unit) {
            Write(address, value, op.width);
            address += op.addressStep;
            value += op.valueStep;
        }
        break;
    }
    case OpKind::kPointerWrite:
        Write(BusRead32(op.address) + op.addressStep, op.value, op.width);
        break;
    case OpKind::kAdd:
        Write(op.address, Read(op.address, op.width) + op.value, op.width);
        break;
    case OpKind::kOr:
        Write(op.address, Read(op.address, op.width) | op.value, op.width);
        break;
    case OpKind::kAnd:
        Write(op.address, Read(op.address, op.width) & op.value, op.width);
        break;
    case OpKind::kListWrite:
        for (u32 address : op.data) {
            Write(address, op.value, 4);
        }
        break;
    case OpKind::kCopy:
        for (size_t i = 0; i < op.data.size(); ++i) {
            Write(op.address + static_cast<u32>(i), op.data[i], 1);
        }
        break;
    default:
        break; // no effect, or not a per-frame code (ROM patches)
    }
}

// One cheat's codes in order. False when a test turned all codes off for this frame.
bool RunCheat(const std::vector<CheatOp>& ops) {
    for (size_t i = 0; i < ops.size();) {
        const CheatOp& op = ops[i];
        switch (op.kind) {
        case OpKind::kIf:
            if (Holds(op)) {
                ++i;
            } else if (op.gate == Gate::kAllOff) {
                return false;
            } else {
                i = op.gate == Gate::kCodes ? i + 1 + op.count : op.jump;
            }
            break;
        case OpKind::kElse:
            i = op.jump;
            break;
        case OpKind::kEnd:
            return true;
        default:
            Apply(op);
            ++i;
            break;
        }
    }
    return true;
}

} // namespace

const std::vector<DecodedCheat>& SetCheats(CheatList list) {
    engine.decoded = DecodeCheatList(list, IdentifyGame(Machine.RomImage, Machine.RomFileSize));
    engine.list = std::move(list);
    engine.anyCode = false;
    for (size_t i = 0; i < engine.list.size(); ++i) {
        engine.anyCode = engine.anyCode || (engine.list[i].enabled && !engine.decoded[i].ops.empty());
    }
    engine.romPatchesChanged = true;
    return engine.decoded;
}

void ClearCheats() {
    SetCheats({});
}

const CheatList& CurrentCheats() {
    return engine.list;
}

const std::vector<DecodedCheat>& CurrentDecodedCheats() {
    return engine.decoded;
}

u32 ActiveCheatCount() {
    u32 count = 0;
    for (size_t i = 0; i < engine.list.size(); ++i) {
        count += engine.list[i].enabled && !engine.decoded[i].ops.empty() ? 1 : 0;
    }
    return count;
}

void UpdateCheatRomPatches() {
    if (!engine.romPatchesChanged || !Machine.RomImage) {
        return;
    }
    engine.romPatchesChanged = false;
    std::vector<RomPatch> patches;
    for (size_t i = 0; i < engine.list.size(); ++i) {
        if (!engine.list[i].enabled) {
            continue;
        }
        for (const CheatOp& op : engine.decoded[i].ops) {
            if (op.kind == OpKind::kRomPatch) {
                patches.push_back({op.address, static_cast<u16>(op.value)});
            }
        }
    }
    // A list without patches on an image that never had any leaves the bus alone.
    if (!patches.empty() || Machine.RomView != Machine.RomImage) {
        InstallRomPatches(patches);
    }
}

void RunCheatCodes() {
    if (!engine.anyCode) {
        return;
    }
    for (size_t i = 0; i < engine.list.size(); ++i) {
        if (engine.list[i].enabled && !RunCheat(engine.decoded[i].ops)) {
            return;
        }
    }
}

void ForgetCheats() {
    ReleaseRomPatchCopy();
    engine = {};
}
