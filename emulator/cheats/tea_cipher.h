// The 32-round TEA block cipher that the GameShark Advance and Action Replay v3 devices use on
// each 8+8 code line (left word first), with each device's key.
#pragma once

#include "core/types.h"

struct TeaKey {
    u32 k[4];
};

inline constexpr TeaKey kGameSharkKey = {{0x09F4FBBD, 0x9681884A, 0x352027E9, 0xF3DEE5A7}};
inline constexpr TeaKey kActionReplay3Key = {{0x7AA9648F, 0x7FAE6994, 0xC0EFAAD5, 0x42712C57}};

struct CodeWords {
    u32 left;
    u32 right;

    bool operator==(const CodeWords&) const = default;
};

CodeWords TeaDecrypt(CodeWords words, const TeaKey& key);
CodeWords TeaEncrypt(CodeWords words, const TeaKey& key);
