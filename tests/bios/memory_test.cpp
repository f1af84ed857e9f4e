// CpuSet, CpuFastSet, RegisterRamReset, the affine sets, BitUnPack, the halts and the
// sound calls.
#include "bios_harness.h"

#include "core/machine_state.h"
#include "support/machine_fixture.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <random>

namespace {

constexpr double kPi = 3.14159265358979323846;

using Bytes = std::vector<u8>;

// Deterministic bytes from the low 8 bits of each mt19937 draw; different seeds keep the source
// and the prior destination contents apart.
Bytes Pattern(u32 size, u32 seed) {
    std::mt19937 random(seed);
    Bytes bytes(size);
    for (u8& b : bytes) {
        b = static_cast<u8>(random());
    }
    return bytes;
}

// control is passed as the third argument; bytesMoved is how many destination bytes must change,
// and unit (2 or 4) also sets how far both addresses are pushed off alignment.
struct SetCase {
    const char* name;
    u32 number;
    u32 control;    // count and mode bits
    u32 bytesMoved; // what the destination receives
    bool fill;
    u32 unit;
};

class CpuSets : public BiosCalls, public ::testing::WithParamInterface<std::tuple<SetCase, bool>> {};

TEST_P(CpuSets, CopyOrFillExactlyTheUnitsAsked) {
    auto [c, thumb] = GetParam();
    Start();
    Bytes source = Pattern(0x400, 1);
    Bytes before = Pattern(0x400, 2);
    WriteMemory(kDataA, source);
    WriteMemory(kDataB, before);
    // Unaligned addresses are taken down to the unit.
    SwiResult result = RunOne({c.number, thumb, {kDataA + c.unit - 1, kDataB + c.unit - 1, c.control, 0}});
    EXPECT_TRUE(result.preserved);
    Bytes expected = before;
    // A copy moves source[i]; a fill repeats the first unit, so FillWords writes source[0..3] 37
    // times for 148 bytes. Bytes past bytesMoved must keep their Pattern(0x400, 2) values.
    for (u32 i = 0; i < c.bytesMoved; ++i) {
        expected[i] = c.fill ? source[i % c.unit] : source[i];
    }
    EXPECT_EQ(ReadMemory(kDataB, 0x400), expected);
}

// For 0x0B, bit 26 picks words, bit 24 picks fill and the low bits count units: 37 halfwords are
// 74 bytes, 37 words 148. For 0x0C units are always words and the count rounds up to eight: 5
// becomes 8 words, 32 bytes. A zero count moves nothing.
const SetCase kSetCases[] = {
    {"CopyHalfwords", 0x0B, 37, 74, false, 2},
    {"CopyWords", 0x0B, (1 << 26) | 37, 148, false, 4},
    {"FillHalfwords", 0x0B, (1 << 24) | 37, 74, true, 2},
    {"FillWords", 0x0B, (1 << 26) | (1 << 24) | 37, 148, true, 4},
    {"CopyNothing", 0x0B, (1 << 26), 0, false, 4},
    {"FastCopy", 0x0C, 64, 256, false, 4},
    {"FastCopyRoundsUpToEightWords", 0x0C, 5, 32, false, 4},
    {"FastFill", 0x0C, (1 << 24) | 24, 96, true, 4},
    {"FastNothing", 0x0C, 0, 0, false, 4},
};

INSTANTIATE_TEST_SUITE_P(Modes, CpuSets,
                         ::testing::Combine(::testing::ValuesIn(kSetCases), ::testing::Bool()),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) ? "Thumb" : "Arm");
                         });

// A flag bit of the reset call with the start and size of the area it must clear.
struct ResetCase {
    u32 bit;
    u32 address;
    u32 size;
};

// Each flag clears its own area and nothing else; the display ends in forced blank.
TEST_F(BiosCalls, RegisterRamResetClearsOnlyTheChosenAreas) {
    const ResetCase cases[] = {
        {0, 0x02010000, 0x30000}, {1, 0x03000000, 0x7E00}, {2, 0x05000000, 0x400},
        {3, 0x06000000, 0x18000}, {4, 0x07000000, 0x400},
    };
    for (const ResetCase& c : cases) {
        SCOPED_TRACE(c.bit);
        Start();
        // Every area is refilled before each call so a wrongly cleared neighbour shows up.
        for (const ResetCase& area : cases) {
            std::memset(MemoryAt(area.address), 0xA5, area.size);
        }
        std::memset(MemoryAt(0x03007E80), 0xA5, 0x40); // below the stacks: never cleared
        // Even bits run from ARM and odd bits from THUMB, covering both states across the five
        // cases.
        RunOne({0x01, c.bit % 2 == 1, {1u << c.bit, 0, 0, 0}});
        for (const ResetCase& area : cases) {
            Bytes contents = ReadMemory(area.address, area.size);
            // Comparing addresses, not bits, makes only this case's own area expect zeros.
            u8 expected = &area == &c ? 0 : 0xA5;
            EXPECT_EQ(std::count(contents.begin(), contents.end(), expected), area.size) << area.bit;
        }
        // 0x03007EBC is the last word of the 0x40 bytes filled from 0x03007E80.
        EXPECT_EQ(ReadWord(0x03007EBC), 0xA5A5A5A5u);
        // I/O bytes 0 and 1 form one halfword, which must read exactly 0x80 with no other bit left
        // set.
        EXPECT_EQ(Machine.IoRegisters[0] | Machine.IoRegisters[1] << 8, 0x80);
    }
}

// The matrices: pa = sx cos, pb = -sx sin, pc = sy sin, pd = sy cos, from a 256-step sine
// in 1.14 and 8.8 scales, shifted down by 14.
i32 Sine(u32 angle) {
    // Only bits 8 to 15 of the angle count, giving 256 steps; angle 0x4000 is step 64, sin(pi/2),
    // so the result is 0x4000.
    return static_cast<i32>(std::lround(std::sin(2 * kPi * ((angle >> 8) & 0xFF) / 256) * 0x4000));
}
i32 Cosine(u32 angle) {
    // Adding 0x4000 advances 64 steps, a quarter turn, turning sine into cosine.
    return Sine(angle + 0x4000);
}

struct Matrix {
    i32 pa, pb, pc, pd;
};
// With sx = sy = 0x100 and angle 0: pa = 0x100*0x4000 >> 14 = 0x100 and pb = 0, the identity
// checked at the end. Negative products rely on arithmetic right shift.
Matrix Rotation(i16 sx, i16 sy, u16 angle) {
    return {(sx * Cosine(angle)) >> 14, (-(sx * Sine(angle))) >> 14, (sy * Sine(angle)) >> 14,
            (sy * Cosine(angle)) >> 14};
}

TEST_P(BiosCallsBothStates, ObjAndBgAffineSetMatchTheReferenceMatrices) {
    Start();
    std::mt19937 random(5);
    constexpr u32 kCount = 12;
    struct Entry {
        i32 cx, cy;
        i16 dx, dy, sx, sy;
        u16 angle;
    } entries[kCount];
    for (u32 i = 0; i < kCount; ++i) {
        Entry& e = entries[i];
        // Centres fall in [-0x80000, 0x80000), dx in [-240, 240) and dy in [-160, 160); scales and
        // angle take any 16-bit value.
        e = {static_cast<i32>(random() % 0x100000) - 0x80000,
             static_cast<i32>(random() % 0x100000) - 0x80000,
             static_cast<i16>(random() % 480 - 240),
             static_cast<i16>(random() % 320 - 160),
             static_cast<i16>(random()),
             static_cast<i16>(random()),
             static_cast<u16>(random())};
        // Entry 0 is forced to scale 0x100 and angle 0 so the identity check at the end has a
        // known input.
        if (i == 0) {
            e.sx = e.sy = 0x100;
            e.angle = 0;
        }
        // Each BG source entry takes 20 bytes: two centre words, dx and dy packed in a word, sx
        // and sy packed in a word, then the angle.
        u32 bg = kDataA + 20 * i;
        WriteWord(bg, static_cast<u32>(e.cx));
        WriteWord(bg + 4, static_cast<u32>(e.cy));
        WriteWord(bg + 8, static_cast<u16>(e.dx) | static_cast<u32>(static_cast<u16>(e.dy)) << 16);
        WriteWord(bg + 12, static_cast<u16>(e.sx) | static_cast<u32>(static_cast<u16>(e.sy)) << 16);
        WriteWord(bg + 16, e.angle);
        u32 obj = kDataC + 8 * i;
        WriteWord(obj, static_cast<u16>(e.sx) | static_cast<u32>(static_cast<u16>(e.sy)) << 16);
        WriteWord(obj + 4, e.angle);
    }
    // BgAffineSet writes 16-byte entries to kDataB; ObjAffineSet gets a stride of 8, so pa to pd
    // land 8 bytes apart starting at offset 6 and each matrix spans 32 bytes.
    auto results = Run({{0x0E, GetParam(), {kDataA, kDataB, kCount, 0}},
                        {0x0F, GetParam(), {kDataC, 0x07000006, kCount, 8}}});
    for (u32 i = 0; i < kCount; ++i) {
        const Entry& e = entries[i];
        Matrix m = Rotation(e.sx, e.sy, e.angle);
        u32 bg = kDataB + 16 * i;
        EXPECT_EQ(static_cast<i16>(ReadHalf(bg)), static_cast<i16>(m.pa)) << i;
        EXPECT_EQ(static_cast<i16>(ReadHalf(bg + 2)), static_cast<i16>(m.pb)) << i;
        EXPECT_EQ(static_cast<i16>(ReadHalf(bg + 4)), static_cast<i16>(m.pc)) << i;
        EXPECT_EQ(static_cast<i16>(ReadHalf(bg + 6)), static_cast<i16>(m.pd)) << i;
        // The expected start point is the centre minus the matrix applied to dx and dy, compared
        // as a signed word.
        EXPECT_EQ(static_cast<i32>(ReadWord(bg + 8)), e.cx - m.pa * e.dx - m.pb * e.dy) << i;
        EXPECT_EQ(static_cast<i32>(ReadWord(bg + 12)), e.cy - m.pc * e.dx - m.pd * e.dy) << i;
        u32 oam = 0x07000006 + 32 * i; // the parameters of OAM matrix i
        EXPECT_EQ(static_cast<i16>(ReadHalf(oam)), static_cast<i16>(m.pa)) << i;
        EXPECT_EQ(static_cast<i16>(ReadHalf(oam + 8)), static_cast<i16>(m.pb)) << i;
        EXPECT_EQ(static_cast<i16>(ReadHalf(oam + 16)), static_cast<i16>(m.pc)) << i;
        EXPECT_EQ(static_cast<i16>(ReadHalf(oam + 24)), static_cast<i16>(m.pd)) << i;
    }
    EXPECT_EQ(ReadHalf(kDataB), 0x100); // identity for scale 1, angle 0
    EXPECT_EQ(ReadHalf(kDataB + 2), 0);
    EXPECT_TRUE(results[0].preserved && results[1].preserved);
}

struct UnpackCase {
    u32 sourceBits;
    u32 destBits;
    u32 offset; // bit 31: zero units too
};

// Reads each byte from its low bits in sourceBits steps, adds the offset to nonzero units (or to
// all when bit 31 is set), masks to destBits and packs units upward into a 32-bit word, emitted
// little-endian when full. For 1 to 4 bits, 24 bytes give 192 units, 768 bits, 96 bytes; a partly
// filled last word would be dropped.
Bytes ReferenceUnpack(const Bytes& source, const UnpackCase& c) {
    Bytes out;
    u64 word = 0;
    u32 filled = 0;
    // 32 is special-cased because shifting 1u by 32 is undefined.
    u64 destMask = c.destBits == 32 ? 0xFFFFFFFF : (1u << c.destBits) - 1;
    for (u8 byte : source) {
        for (u32 bit = 0; bit < 8; bit += c.sourceBits) {
            u32 unit = (byte >> bit) & ((1u << c.sourceBits) - 1);
            if (unit != 0 || (c.offset & 0x80000000)) {
                unit += c.offset & 0x7FFFFFFF;
            }
            // The mask drops bits past the destination width: with {2, 32, 0x8000FFFF}, 0xFFFF is
            // added to every unit, zeros included.
            word |= (unit & destMask) << filled;
            filled += c.destBits;
            if (filled == 32) {
                for (int i = 0; i < 4; ++i) {
                    out.push_back(static_cast<u8>(word >> (8 * i)));
                }
                word = 0;
                filled = 0;
            }
        }
    }
    return out;
}

TEST_P(BiosCallsBothStates, BitUnPackWidensUnitsAndAddsTheOffset) {
    const UnpackCase cases[] = {
        {1, 4, 0},        {1, 8, 5}, {2, 8, 0x80000001},  {4, 8, 0x30}, {4, 16, 0x80000000},
        {8, 32, 0x12345}, {8, 8, 0}, {2, 32, 0x8000FFFF}, {1, 1, 0},
    };
    for (const UnpackCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.sourceBits << " -> " << c.destBits << " + " << c.offset);
        Start();
        // Seeding with destBits gives cases of different widths different sources.
        Bytes source = Pattern(24, c.destBits);
        WriteMemory(kDataA, source);
        std::memset(MemoryAt(kDataB), 0xEE, 0x800);
        // Info block: source length 24 in the low halfword, source width in bits 16 to 23,
        // destination width in bits 24 to 31, offset in the next word.
        WriteWord(kDataC, 24 | c.sourceBits << 16 | c.destBits << 24);
        WriteWord(kDataC + 4, c.offset);
        SwiResult result = RunOne({0x10, GetParam(), {kDataA, kDataB, kDataC, 0}});
        Bytes expected = ReferenceUnpack(source, c);
        EXPECT_EQ(ReadMemory(kDataB, static_cast<u32>(expected.size())), expected);
        EXPECT_EQ(ReadWord(kDataB + static_cast<u32>(expected.size())), 0xEEEEEEEEu);
        EXPECT_TRUE(result.preserved);
    }
}

TEST_F(BiosCalls, BitUnPackIgnoresWidthsItCannotPack) {
    Start();
    std::memset(MemoryAt(kDataB), 0xEE, 0x100);
    WriteMemory(kDataA, Pattern(16, 3));
    std::vector<SwiCall> calls;
    const u32 widths[][2] = {{0, 8}, {3, 8}, {16, 32}, {4, 0}, {4, 12}, {4, 64}};
    for (u32 i = 0; i < std::size(widths); ++i) {
        // Each of the six calls gets its own 8-byte info block with length 16, but all share
        // kDataB, which none may write.
        WriteWord(kDataC + 8 * i, 16 | widths[i][0] << 16 | widths[i][1] << 24);
        calls.push_back({0x10, false, {kDataA, kDataB, kDataC + 8 * i, 0}});
    }
    Run(calls);
    Bytes untouched = ReadMemory(kDataB, 0x100);
    EXPECT_EQ(std::count(untouched.begin(), untouched.end(), 0xEE), 0x100);
}

TEST_F(BiosCalls, HaltStopAndCustomHaltStopTheCpuUntilAnInterrupt) {
    const SwiCall calls[] = {
        {0x02, false}, {0x03, true}, {0x27, false, {0, 0, 0x00, 0}}, {0x27, true, {0, 0, 0x80, 0}}};
    // RunFlags & 3 must be 1 after Halt and after CustomHalt with 0x00, and 2 after Stop and after
    // CustomHalt with 0x80.
    const u32 flags[] = {1, 2, 1, 2};
    for (u32 i = 0; i < std::size(calls); ++i) {
        Start();
        Place({calls[i]});
        RunFrames(2);
        EXPECT_EQ(Machine.RunFlags & 3, flags[i]) << i;
        EXPECT_EQ(ReadWord(0x02000004), 0u) << i; // no interrupt enabled: still waiting
    }
}

TEST_F(BiosCalls, SoundCallsAreHarmless) {
    Start();
    Machine.IoRegisters[0x89] = 0xC2; // resolution bits and a bias of 0x200
    const u32 in[4] = {kDataA, 0x22222222, 0x33333333, 0x44444444};
    std::vector<SwiCall> calls = {{0x19, false, {0, 0, 0, 0}}};
    // Parity of the number picks ARM or THUMB, and the four distinct register values expose any
    // register a call changes.
    for (u32 number : {0x1A, 0x1B, 0x1C, 0x1D, 0x1E, 0x20, 0x21, 0x22, 0x23, 0x24, 0x28, 0x29}) {
        calls.push_back({number, number % 2 == 0, {in[0], in[1], in[2], in[3]}});
    }
    calls.push_back({0x25, true, {kDataA, 0, 0, 0}});  // MultiBoot
    calls.push_back({0x2A, false, {kDataB, 0, 0, 0}}); // SoundGetJumpList
    auto results = Run(calls);
    // The earlier write leaves the halfword at 0xC200; after SoundBias with 0 it must be 0xC000,
    // bias zero and resolution bits kept.
    EXPECT_EQ(Machine.IoRegisters[0x88] | Machine.IoRegisters[0x89] << 8, 0xC000);
    // Index 0 (SoundBias) and the last two calls, MultiBoot and SoundGetJumpList, are left out
    // because their own checks follow.
    for (size_t i = 1; i + 2 < results.size(); ++i) {
        for (int r = 0; r < 4; ++r) {
            EXPECT_EQ(results[i].out[r], in[r]) << calls[i].number;
        }
        EXPECT_TRUE(results[i].preserved);
    }
    EXPECT_EQ(results[results.size() - 2].out[0], 1u); // MultiBoot fails: no cable
    u32 entry = ReadWord(kDataB);
    EXPECT_LT(entry, 0x4000u);
    EXPECT_NE(entry, 0u);
    // All 36 words from kDataB must hold that same nonzero entry below 0x4000.
    for (u32 i = 0; i < 36; ++i) {
        EXPECT_EQ(ReadWord(kDataB + 4 * i), entry);
    }
    Start();
    RunOne({0x19, true, {1, 0, 0, 0}});
    // After a fresh Start, SoundBias with 1 must leave the halfword at 0x0200.
    EXPECT_EQ(Machine.IoRegisters[0x88] | Machine.IoRegisters[0x89] << 8, 0x0200);
}

} // namespace
