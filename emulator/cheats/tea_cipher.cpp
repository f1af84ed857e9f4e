// TEA: 32 rounds with delta 0x9E3779B9, arithmetic modulo 2^32.
#include "cheats/tea_cipher.h"

namespace {

constexpr u32 kDelta = 0x9E3779B9;
constexpr u32 kRounds = 32;

constexpr u32 Mix(u32 x, u32 sum, u32 k0, u32 k1) {
    return ((x << 4) + k0) ^ (x + sum) ^ ((x >> 5) + k1);
}

} // namespace

CodeWords TeaDecrypt(CodeWords words, const TeaKey& key) {
    u32 a = words.left;
    u32 v = words.right;
    // Decryption starts from the sum that encryption ends with, kDelta times 32 wrapped modulo
    // 2^32. It then undoes each round in reverse: first v, then a, then the sum.
    u32 sum = kDelta * kRounds;
    for (u32 round = 0; round < kRounds; ++round) {
        v -= Mix(a, sum, key.k[2], key.k[3]);
        a -= Mix(v, sum, key.k[0], key.k[1]);
        sum -= kDelta;
    }
    return {a, v};
}

CodeWords TeaEncrypt(CodeWords words, const TeaKey& key) {
    u32 a = words.left;
    u32 v = words.right;
    u32 sum = 0;
    for (u32 round = 0; round < kRounds; ++round) {
        // The sum grows before a round's mixing, so the first round already uses kDelta. This
        // mirrors decryption, which lowers the sum only after its round.
        sum += kDelta;
        a += Mix(v, sum, key.k[0], key.k[1]);
        v += Mix(a, sum, key.k[2], key.k[3]);
    }
    return {a, v};
}
