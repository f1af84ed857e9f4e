// FNV-1a 64: the hash of frames, save files and states' contents where a short fingerprint is
// enough (not for security).
#pragma once

#include "core/types.h"

#include <cstddef>

constexpr u64 kFnvOffsetBasis = 0xcbf29ce484222325ull;

// Continues `hash` over the bytes, so a file can be hashed a piece at a time.
constexpr u64 Fnv1a64(const u8* data, size_t size, u64 hash = kFnvOffsetBasis) {
    for (size_t i = 0; i < size; ++i) {
        hash = (hash ^ data[i]) * 0x100000001b3ull;
    }
    return hash;
}
