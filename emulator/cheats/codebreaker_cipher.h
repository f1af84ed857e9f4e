// The CodeBreaker / Xploder cipher. A seed line (type 9) sets up a bit permutation and a key;
// every line after it in the list, across cheats, is then decrypted with them.
#pragma once

#include "core/types.h"

class CodeBreakerCipher {
public:
    // Sets the permutation and key from a seed line's address word and value.
    void Seed(u32 address, u16 value);
    // Decrypts one line in place.
    void Decrypt(u32& address, u16& value) const;
    // The inverse of Decrypt, for tests and tools that make encrypted lines.
    void Encrypt(u32& address, u16& value) const;

private:
    u8 permutation_[48] = {};
    u8 key_[14] = {};
};
