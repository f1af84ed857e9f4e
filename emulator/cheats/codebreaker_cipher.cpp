// The CodeBreaker cipher. A line is six bytes: the address word, then the value, both
// little-endian. Decryption swaps bits by the permutation, XORs the bytes with the second half of
// the key, and mixes them with the first half into the address and value.
#include "cheats/codebreaker_cipher.h"

#include <utility>

namespace {

constexpr u32 kLineBits = 48;
// Byte of the line that holds bits 8n-8n+7 of the permutation's numbering.
constexpr u8 kBitBytes[6] = {3, 2, 1, 0, 5, 4};

// The device's generator: three steps of a linear congruential generator, whose top bits make
// one output.
class Generator {
public:
    explicit Generator(u32 state) : state_(state) {}
    u32 Next() {
        const u32 r1 = Step();
        const u32 r2 = Step();
        const u32 r3 = Step();
        return ((r1 << 14) & 0xC0000000) | ((r2 >> 1) & 0x3FFF8000) | ((r3 >> 16) & 0x7FFF);
    }
    // Draws `times` outputs, each replacing the state.
    void Reseed(u32 times) {
        for (u32 i = 0; i < times; ++i) {
            state_ = Next();
        }
    }

private:
    u32 Step() {
        state_ = state_ * 0x41C64E6D + 0x3039;
        return state_;
    }
    u32 state_;
};

void PutLe(u8* out, u32 value, u32 bytes) {
    for (u32 i = 0; i < bytes; ++i) {
        out[i] = static_cast<u8>(value >> (8 * i));
    }
}

u32 GetLe(const u8* in, u32 bytes) {
    u32 value = 0;
    for (u32 i = 0; i < bytes; ++i) {
        value |= static_cast<u32>(in[i]) << (8 * i);
    }
    return value;
}

void SplitLine(u32 address, u16 value, u8 (&c)[6]) {
    PutLe(c, address, 4);
    PutLe(c + 4, value, 2);
}

void SwapBits(u8 (&c)[6], u32 i, u32 j) {
    u8& a = c[kBitBytes[i >> 3]];
    u8& b = c[kBitBytes[j >> 3]];
    const u32 bitI = (a >> (i & 7)) & 1;
    const u32 bitJ = (b >> (j & 7)) & 1;
    a = static_cast<u8>((a & ~(1u << (i & 7))) | (bitJ << (i & 7)));
    b = static_cast<u8>((b & ~(1u << (j & 7))) | (bitI << (j & 7)));
}

} // namespace

void CodeBreakerCipher::Seed(u32 address, u16 value) {
    u8 c[6];
    SplitLine(address, value, c);
    for (u32 i = 0; i < kLineBits; ++i) {
        permutation_[i] = static_cast<u8>(i);
    }
    Generator shuffle(0x1111u ^ c[4]);
    for (u32 n = 0; n < 80; ++n) {
        const u32 i = shuffle.Next() % kLineBits;
        const u32 j = shuffle.Next() % kLineBits;
        std::swap(permutation_[i], permutation_[j]);
    }
    key_[0] = c[0];
    key_[1] = c[1];
    Generator first(0x4EFAD1C3);
    first.Reseed(static_cast<u8>(c[3] - 0x90)); // a seed line's top byte is 0x90-0x9F
    PutLe(key_ + 2, first.Next(), 4);
    PutLe(key_ + 6, first.Next(), 2);
    Generator second(0xF254u ^ c[5]);
    second.Reseed(c[5]);
    PutLe(key_ + 8, second.Next(), 4);
    PutLe(key_ + 12, second.Next(), 2);
}

void CodeBreakerCipher::Decrypt(u32& address, u16& value) const {
    u8 c[6];
    SplitLine(address, value, c);
    for (u32 i = kLineBits; i-- > 0;) {
        SwapBits(c, i, permutation_[i]);
    }
    for (u32 n = 0; n < 6; ++n) {
        c[n] ^= key_[8 + n];
    }
    const u32 addressKey = GetLe(key_ + 2, 4) ^ key_[0] * 0x01010101u ^ key_[1] * 0x01000000u;
    const u32 halves = GetLe(c + 1, 2) * 0x10001u;
    address = (c[3] * 0x01010000u + c[0] * 0x100u + c[5]) ^ halves ^ addressKey;
    value = static_cast<u16>((c[5] + (c[0] ^ c[4]) * 0x100u) ^ key_[0] * 0x101u ^ GetLe(key_ + 6, 2));
}

void CodeBreakerCipher::Encrypt(u32& address, u16& value) const {
    const u32 addressKey = GetLe(key_ + 2, 4) ^ key_[0] * 0x01010101u ^ key_[1] * 0x01000000u;
    const u32 a = address ^ addressKey;
    const u32 v = (value ^ key_[0] * 0x101u ^ GetLe(key_ + 6, 2)) & 0xFFFF;
    // The mixing is one-to-one: the value gives c5 and c0^c4, the two address halves give c3
    // and c0 (their XOR cancels c1 and c2), and then c1 and c2.
    const u32 halvesDiffer = (a ^ (a >> 16)) & 0xFFFF;
    u8 c[6];
    c[5] = static_cast<u8>(v);
    c[3] = static_cast<u8>(c[5] ^ halvesDiffer);
    c[0] = static_cast<u8>(c[3] ^ (halvesDiffer >> 8));
    c[4] = static_cast<u8>(c[0] ^ (v >> 8));
    PutLe(c + 1, (a ^ (c[0] << 8 | c[5])) & 0xFFFF, 2);
    for (u32 n = 0; n < 6; ++n) {
        c[n] ^= key_[8 + n];
    }
    for (u32 i = 0; i < kLineBits; ++i) {
        SwapBits(c, i, permutation_[i]);
    }
    address = GetLe(c, 4);
    value = static_cast<u16>(GetLe(c + 4, 2));
}
