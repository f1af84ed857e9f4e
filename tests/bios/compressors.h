// Reference encoders for the BIOS's decompression formats, and test data for them.
#pragma once

#include "core/types.h"

#include <vector>

using Bytes = std::vector<u8>;

// LZ77 (type 1): greedy longest match; minDistance 2 keeps the stream safe for decoders
// that write halfwords.
Bytes CompressLz77(const Bytes& data, u32 minDistance = 1);
// Run-length (type 3).
Bytes CompressRl(const Bytes& data);
// Huffman (type 2) with 4- or 8-bit units; at most 64 distinct units.
Bytes CompressHuffman(const Bytes& data, u32 unitBits);
// Difference filters (type 8) with 1- or 2-byte units.
Bytes FilterDiff(const Bytes& data, u32 unitBytes);

// Random bytes drawn from `alphabet` values with runs and repeats mixed in, so every
// kind of item of the formats occurs.
Bytes TestData(u32 size, u32 seed, u32 alphabet = 256);
