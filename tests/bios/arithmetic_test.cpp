// Div, DivArm, Sqrt, ArcTan, ArcTan2, MidiKey2Freq, GetBiosChecksum and unknown numbers,
// from ARM and THUMB code, against reference arithmetic.
#include "bios_harness.h"

#include <cmath>
#include <random>

namespace {

constexpr double kPi = 3.14159265358979323846;

// Sixteen hand-picked pairs cover every sign combination, zero and equal operands, and the INT32
// extremes. Forty seeded pairs follow, and the fixed seed gives the same list on every run.
std::vector<std::pair<i32, i32>> DivisionCases() {
    std::vector<std::pair<i32, i32>> cases = {
        {-1234, 10},
        {1234, -10},
        {-1234, -10},
        {1234, 10},
        {0, 7},
        {7, 7},
        {6, 7},
        {-6, 7},
        {1, 1},
        {-1, 1},
        {INT32_MIN, 1},
        {INT32_MIN, -1},
        {INT32_MIN, INT32_MAX},
        {INT32_MAX, INT32_MIN},
        {INT32_MAX, 2},
        {-7, 2},
    };
    std::mt19937 random(12);
    for (int i = 0; i < 40; ++i) {
        // Shifting right by 0 to 30 spreads divisor sizes from full 32-bit values down to a few
        // bits and keeps the sign. A divisor that comes out 0 is replaced by 3.
        i32 den = static_cast<i32>(random()) >> (random() % 31);
        cases.emplace_back(static_cast<i32>(random()), den == 0 ? 3 : den);
    }
    return cases;
}

TEST_P(BiosCallsBothStates, DivAndDivArmRoundTowardZeroWithTheNumeratorsSign) {
    Start();
    auto cases = DivisionCases();
    std::vector<SwiCall> calls;
    for (auto [num, den] : cases) {
        // Div takes the numerator in r0 and the denominator in r1, and DivArm takes them the other
        // way round. Each case adds one of each, so case i's results sit at 2i and 2i+1.
        calls.push_back({0x06, GetParam(), {static_cast<u32>(num), static_cast<u32>(den), 0, 0}});
        calls.push_back({0x07, GetParam(), {static_cast<u32>(den), static_cast<u32>(num), 0, 0}});
    }
    auto results = Run(calls);
    for (size_t i = 0; i < cases.size(); ++i) {
        auto [num, den] = cases[i];
        // The reference runs in 64 bits, so INT32_MIN / -1 gives 2147483648 rather than
        // overflowing; cast back, that is 0x80000000 for the quotient and for its absolute value.
        // C++ truncates toward zero and gives the remainder the numerator's sign, so -1234 / 10
        // expects r0 = -123, r1 = -4 and r3 = 123.
        i64 quotient = static_cast<i64>(num) / den;
        i64 remainder = static_cast<i64>(num) % den;
        for (const SwiResult& result : {results[2 * i], results[2 * i + 1]}) {
            SCOPED_TRACE(testing::Message() << num << " / " << den);
            EXPECT_EQ(result.out[0], static_cast<u32>(quotient));
            EXPECT_EQ(result.out[1], static_cast<u32>(remainder));
            EXPECT_EQ(result.out[3], static_cast<u32>(std::llabs(quotient)));
            EXPECT_TRUE(result.preserved);
        }
    }
}

// Division by zero must come back (it is a program bug, not a reason to hang).
TEST_F(BiosCalls, DivisionByZeroReturnsTheNumeratorsSignAndTheNumerator) {
    Start();
    auto results = Run({{0x06, false, {25, 0, 0, 0}},
                        {0x06, true, {static_cast<u32>(-25), 0, 0, 0}},
                        {0x07, false, {0, 0, 0, 0}}});
    // 25 / 0 in ARM gives r0 = 1 and r1 = 25, and -25 / 0 in THUMB gives r0 = -1 and r1 = -25. 0 /
    // 0 through DivArm counts the zero numerator as positive, so r0 and r3 are both 1.
    EXPECT_EQ(results[0].out[0], 1u);
    EXPECT_EQ(results[0].out[1], 25u);
    EXPECT_EQ(results[1].out[0], 0xFFFFFFFFu);
    EXPECT_EQ(results[1].out[1], static_cast<u32>(-25));
    EXPECT_EQ(results[2].out[0], 1u);
    EXPECT_EQ(results[2].out[3], 1u);
}

TEST_P(BiosCallsBothStates, SqrtRoundsDown) {
    Start();
    // 65535² = 0xFFFE0001 is the largest 32-bit square, so it and 0xFFFFFFFF both expect 65535,
    // while one below it expects 65534. Forty seeded values shifted right by 0 to 31 follow.
    std::vector<u32> values = {
        0, 1, 2, 3, 4, 15, 16, 17, 65535u * 65535u, 65535u * 65535u - 1, 0xFFFFFFFF, 0x40000000, 0x3FFFFFFF};
    std::mt19937 random(7);
    for (int i = 0; i < 40; ++i) {
        values.push_back(static_cast<u32>(random()) >> (random() % 32));
    }
    std::vector<SwiCall> calls;
    for (u32 value : values) {
        calls.push_back({0x08, GetParam(), {value, 0, 0, 0}});
    }
    auto results = Run(calls);
    for (size_t i = 0; i < values.size(); ++i) {
        // The double estimate can be one off near large squares, and the two loops move it to the
        // exact floor. u64 keeps (root + 1)² from overflowing at 65536².
        u64 root = static_cast<u64>(std::sqrt(static_cast<double>(values[i])));
        while (root * root > values[i]) {
            --root;
        }
        while ((root + 1) * (root + 1) <= values[i]) {
            ++root;
        }
        EXPECT_EQ(results[i].out[0], root) << values[i];
        EXPECT_TRUE(results[i].preserved);
    }
}

// Angles in 1/65536 of a turn; the reference is the library's arctangent.
TEST_P(BiosCallsBothStates, ArcTan2CoversAllQuadrants) {
    Start();
    // x goes in r0 and y in r1. The fixed points cover both axes, each quadrant's diagonal and the
    // i16 extremes, and forty seeded i16 pairs follow.
    std::vector<std::pair<i32, i32>> points = {
        {0x4000, 0},  {0x4000, 0x4000},  {0, 0x4000}, {-0x4000, 0x4000}, {-0x4000, 0}, {-0x4000, -0x4000},
        {0, -0x4000}, {0x4000, -0x4000}, {1, 0},      {0x7FFF, 1},       {0x7FFF, -1}, {-0x8000, -0x8000},
        {3, 0x7FFF},  {-0x8000, 0x7FFF},
    };
    std::mt19937 random(3);
    for (int i = 0; i < 40; ++i) {
        points.emplace_back(static_cast<i16>(random()), static_cast<i16>(random()));
    }
    std::vector<SwiCall> calls;
    for (auto [x, y] : points) {
        calls.push_back({0x0A, GetParam(), {static_cast<u32>(x), static_cast<u32>(y), 0, 0}});
    }
    // The extra (0, 0) call comes after the points, so it is checked on its own through
    // results.back() rather than against atan2.
    calls.push_back({0x0A, GetParam(), {0, 0, 0, 0}});
    auto results = Run(calls);
    for (size_t i = 0; i < points.size(); ++i) {
        auto [x, y] = points[i];
        double turn = std::atan2(static_cast<double>(y), static_cast<double>(x)) / (2 * kPi);
        // Adding a full turn before fmod maps atan2's range of -0.5 to 0.5 turn onto 0 to 65535.
        // For example, (0, -0x4000) is -0.25 turn, which is -16384 and then 49152, and (-0x4000,
        // 0) gives 32768.
        double expected = std::fmod(turn * 65536 + 65536, 65536);
        // remainder wraps the difference into ±32768, so an answer of 65535 against an expected 0
        // counts as an error of 1.
        double error = std::remainder(results[i].out[0] - expected, 65536);
        EXPECT_LE(std::abs(error), 2.0) << x << ", " << y << " gave " << results[i].out[0];
        EXPECT_LT(results[i].out[0], 0x10000u);
        EXPECT_TRUE(results[i].preserved);
    }
    EXPECT_EQ(results.back().out[0], 0u);
}

TEST_P(BiosCallsBothStates, ArcTanOfAOnePointFourteenTangent) {
    Start();
    std::vector<i32> tangents = {0, 1, 0x4000, -0x4000, 0x2000, -0x2000, 0x7FFF, -0x8000, 0x4001, 100, -100};
    std::vector<SwiCall> calls;
    for (i32 t : tangents) {
        calls.push_back({0x09, GetParam(), {static_cast<u32>(t), 0, 0, 0}});
    }
    auto results = Run(calls);
    for (size_t i = 0; i < tangents.size(); ++i) {
        // The tangent is divided by 16384 and π maps to 0x8000, so 0x4000 (1.0) expects π/4, which
        // is 0x2000. The result is read as i32 so that -0x4000 can expect -0x2000.
        double expected = std::atan(tangents[i] / 16384.0) * 0x8000 / kPi;
        EXPECT_NEAR(static_cast<i32>(results[i].out[0]), expected, 2.0) << tangents[i];
        EXPECT_TRUE(results[i].preserved);
    }
}

TEST_F(BiosCalls, MidiKey2FreqScalesTheWaveFrequencyBySemitones) {
    Start();
    WriteWord(kDataA + 4, 13379 << 10); // the wave's frequency, as a driver stores it
    struct Key {
        u32 key;
        u32 fine;
    };
    const Key keys[] = {{60, 0}, {180, 0}, {168, 0}, {69, 128}, {0, 0}, {127, 255}, {200, 0}, {255, 255}};
    std::vector<SwiCall> calls;
    for (Key k : keys) {
        // r0 points at the wave data, r1 holds the key and r2 the fine part. Even keys are called
        // from THUMB and odd ones from ARM.
        calls.push_back({0x1F, k.key % 2 == 0, {kDataA, k.key, k.fine, 0}});
    }
    auto results = Run(calls);
    for (size_t i = 0; i < std::size(keys); ++i) {
        // fine counts 1/256 of a semitone. Key 180 with no fine part expects the stored frequency
        // itself, 13700096, and key 168 is twelve semitones lower, so it expects half, 6850048.
        double semitones = keys[i].key + keys[i].fine / 256.0 - 180;
        double expected = (13379 << 10) * std::pow(2.0, semitones / 12);
        EXPECT_NEAR(results[i].out[0], expected, expected * 2e-5 + 1) << keys[i].key << "/" << keys[i].fine;
        EXPECT_TRUE(results[i].preserved);
    }
}

TEST_F(BiosCalls, ChecksumIsFixedAndUnknownNumbersDoNothing) {
    Start();
    const u32 in[4] = {0x11111111, 0x22222222, 0x33333333, 0x44444444};
    // The checksum calls only have to be non-zero and agree between ARM and THUMB. Each unknown
    // number is then called in both states with four marker words.
    std::vector<SwiCall> calls = {{0x0D, false}, {0x0D, true}};
    for (u32 number : {0x2Bu, 0x2Cu, 0x80u, 0xFFu}) {
        for (bool thumb : {false, true}) {
            calls.push_back({number, thumb, {in[0], in[1], in[2], in[3]}});
        }
    }
    auto results = Run(calls);
    EXPECT_NE(results[0].out[0], 0u);
    EXPECT_EQ(results[1].out[0], results[0].out[0]);
    // Index 2 onward holds the unknown numbers, whose r0-r3 must come back exactly as passed.
    for (size_t i = 2; i < results.size(); ++i) {
        for (int r = 0; r < 4; ++r) {
            EXPECT_EQ(results[i].out[r], in[r]);
        }
        EXPECT_TRUE(results[i].preserved);
        EXPECT_EQ(results[i].cpsr & 0xFF, 0x1Fu); // back in the caller's mode, ARM
    }
}

} // namespace
