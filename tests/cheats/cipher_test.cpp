// The devices' ciphers against the published encrypted and plain pairs of real code lists.
#include "cheats/codebreaker_cipher.h"
#include "cheats/tea_cipher.h"

#include <gtest/gtest.h>

namespace {

// One published encrypted and plain pair of 8+8 words. It points at the shared key constant it
// belongs to and carries a label for failure messages.
struct TeaPair {
    const char* what;
    const TeaKey* key;
    CodeWords encrypted;
    CodeWords plain;
};

TEST(CheatCiphers, TeaGivesTheTestVectorAndThePublishedPairsBothWays) {
    EXPECT_EQ(TeaEncrypt({0, 0}, TeaKey{{0, 0, 0, 0}}), (CodeWords{0x41EA3A0A, 0x94BAA940}));
    const TeaPair pairs[] = {
        {"GameShark hook", &kGameSharkKey, {0x502F4DE9, 0x75D4B6CA}, {0xF8017F8C, 0x00000101}},
        {"GameShark game ID", &kGameSharkKey, {0x8791F574, 0x20D9F121}, {0x45383841, 0x001DC0DE}},
        {"GameShark 16-bit write", &kGameSharkKey, {0xA9873144, 0x203A53CE}, {0x120048E0, 0x0000270F}},
        {"Action Replay pointer", &kActionReplay3Key, {0xF7056CA0, 0xE3B265B6}, {0x42305008, 0x014C0001}},
        {"Action Replay pointer 2", &kActionReplay3Key, {0xE19D9DB9, 0x68502457}, {0x42305008, 0x014D03E7}},
        {"Action Replay pointer 3", &kActionReplay3Key, {0x839FE8ED, 0x723982BE}, {0x42305008, 0x014C00C7}},
        {"Action Replay pointer 4", &kActionReplay3Key, {0xF88C6064, 0x14E0AA91}, {0x42305008, 0x014D0001}},
        {"Action Replay hook", &kActionReplay3Key, {0xD8BAE4D9, 0x4864DCE5}, {0xC40005EC, 0x00008401}},
        {"Action Replay game ID", &kActionReplay3Key, {0xA86CDBA5, 0x19BA49B3}, {0x45455042, 0x001DC0DE}},
    };
    // Each pair is checked both ways, so under every key decryption and encryption must be exact
    // inverses.
    for (const TeaPair& p : pairs) {
        EXPECT_EQ(TeaDecrypt(p.encrypted, *p.key), p.plain) << p.what;
        EXPECT_EQ(TeaEncrypt(p.plain, *p.key), p.encrypted) << p.what;
    }
}

TEST(CheatCiphers, CodeBreakerSeedDecryptsThePublishedLinesAndEncryptIsItsInverse) {
    struct Line {
        u32 address;
        u16 value;
    };
    struct Pair {
        Line encrypted;
        Line plain;
    };
    const Pair pairs[] = {
        {{0xED6DF895, 0x4B11}, {0x00004275, 0x000A}}, // game ID
        {{0x968590E7, 0xB991}, {0x101CA292, 0x0007}}, // hook
        {{0x721663A2, 0xDBB3}, {0x820003A0, 0x0000}}, // 16-bit write
        {{0xAFC89ED9, 0x4C4E}, {0x33000020, 0x00FF}}, // 8-bit write
    };
    // One cipher, seeded once with the same values as kCodeBreakerSeed, decrypts all four lines in
    // place.
    CodeBreakerCipher cipher;
    cipher.Seed(0x9FD6C5AA, 0x835C);
    for (const Pair& p : pairs) {
        u32 address = p.encrypted.address;
        u16 value = p.encrypted.value;
        cipher.Decrypt(address, value);
        EXPECT_EQ(address, p.plain.address);
        EXPECT_EQ(value, p.plain.value);
        // Re-encrypting the decrypted address and value must restore the published line exactly.
        cipher.Encrypt(address, value);
        EXPECT_EQ(address, p.encrypted.address);
        EXPECT_EQ(value, p.encrypted.value);
    }
    // Every bit of a line reaches the result: lines one bit apart decrypt differently.
    for (u32 bit = 0; bit < 48; ++bit) {
        u32 address = 0x12345678 ^ (bit < 32 ? 1u << bit : 0);
        u16 value = static_cast<u16>(0x9ABC ^ (bit >= 32 ? 1u << (bit - 32) : 0));
        const u32 address0 = address;
        const u16 value0 = value;
        cipher.Decrypt(address, value);
        // The unchanged line is decrypted again in each pass to give the baseline that the flipped
        // line must differ from.
        u32 base = 0x12345678;
        u16 baseValue = 0x9ABC;
        cipher.Decrypt(base, baseValue);
        EXPECT_TRUE(address != base || value != baseValue) << bit;
        // Encrypting the changed result must give back the one-bit-changed input, so the inverse
        // holds beyond the published lines.
        cipher.Encrypt(address, value);
        EXPECT_EQ(address, address0) << bit;
        EXPECT_EQ(value, value0) << bit;
    }
}

} // namespace
