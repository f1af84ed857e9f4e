// 16-byte vectors (the compiler's vector extension, plain SIMD on the host) for the
// background renderers, which handle a row's pixels and a line's tiles many at a time. The
// host is little-endian: lane 0 of a wider lane type holds the lowest bytes.
#pragma once

#include "core/types.h"

#include <cstring>

namespace video {

using Bytes16 = u8 __attribute__((vector_size(16)));
using Halves8 = u16 __attribute__((vector_size(16)));
using Words4 = u32 __attribute__((vector_size(16)));
using Longs2 = u64 __attribute__((vector_size(16)));
using Bytes8 = u8 __attribute__((vector_size(8)));

// Loads and stores at any byte address.
template <typename V> inline V LoadLanes(const u8* p) {
    V v;
    std::memcpy(&v, p, sizeof(v));
    return v;
}

template <typename V> inline void StoreLanes(u8* p, V v) {
    std::memcpy(p, &v, sizeof(v));
}

template <typename To, typename From> inline To AsLanes(From v) {
    static_assert(sizeof(To) == sizeof(From));
    return reinterpret_cast<To>(v);
}

// Whether any bit of v is set.
template <typename V> inline bool AnySet(V v) {
    Longs2 halves = AsLanes<Longs2>(v);
    return (halves[0] | halves[1]) != 0;
}

// Whether every bit of v is set.
template <typename V> inline bool AllSet(V v) {
    Longs2 halves = AsLanes<Longs2>(v);
    return (halves[0] & halves[1]) == ~0ull;
}

// The low (High clear) or high halves of a and b interleaved: lane i of a, then lane i of b.
template <bool High> inline Bytes16 Interleave(Bytes16 a, Bytes16 b) {
    if constexpr (High) {
        return __builtin_shufflevector(a, b, 8, 24, 9, 25, 10, 26, 11, 27, 12, 28, 13, 29, 14, 30, 15, 31);
    } else {
        return __builtin_shufflevector(a, b, 0, 16, 1, 17, 2, 18, 3, 19, 4, 20, 5, 21, 6, 22, 7, 23);
    }
}

template <bool High> inline Halves8 Interleave(Halves8 a, Halves8 b) {
    if constexpr (High) {
        return __builtin_shufflevector(a, b, 4, 12, 5, 13, 6, 14, 7, 15);
    } else {
        return __builtin_shufflevector(a, b, 0, 8, 1, 9, 2, 10, 3, 11);
    }
}

} // namespace video
