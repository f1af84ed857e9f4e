/*
 * Builds compressed test input in the formats the BIOS decompression calls read: LZ77, run-length,
 * Huffman with 4- or 8-bit units, and difference filtering of 8- or 16-bit units. Every encoder
 * starts from Header and ends on a whole number of words. LZ77, RL and the filter get there
 * through PadToWord, and Huffman through a padded table and a bit stream written a word at a time.
 * The Huffman encoder builds a HuffNode tree, lays it out breadth-first as a table and takes its
 * bit codes from CollectCodes. TestData supplies seeded bytes with runs and repeats for the
 * encoders to find.
 */
#include "compressors.h"

#include <algorithm>
#include <map>
#include <memory>
#include <queue>
#include <random>

namespace {

// The header puts the type in the low byte, then the decompressed size as 24 bits little-endian,
// so Header(0x10, 0x1234) is 10 34 12 00.
Bytes Header(u32 type, u32 size) {
    return {static_cast<u8>(type), static_cast<u8>(size), static_cast<u8>(size >> 8),
            static_cast<u8>(size >> 16)};
}

void PadToWord(Bytes& out) {
    while (out.size() % 4 != 0) {
        out.push_back(0);
    }
}

// Leaves carry a symbol of 0 or more and inner nodes keep -1. Each node owns its two children.
struct HuffNode {
    u32 weight = 0;
    int symbol = -1;
    std::unique_ptr<HuffNode> child[2];
};

// The walk is depth-first, and a symbol's code is the child indices from the root, with true for
// child[1]. path is shared, pushed and popped around each descent.
void CollectCodes(const HuffNode* node, std::vector<bool>& path, std::map<int, std::vector<bool>>& codes) {
    if (node->symbol >= 0) {
        codes[node->symbol] = path;
        return;
    }
    for (int bit = 0; bit < 2; ++bit) {
        path.push_back(bit != 0);
        CollectCodes(node->child[bit].get(), path, codes);
        path.pop_back();
    }
}

} // namespace

// Items go in groups of eight behind a flag byte whose bit 7 marks the first item. A set bit is a
// back reference and a clear one a literal byte. Empty data yields the header alone.
Bytes CompressLz77(const Bytes& data, u32 minDistance) {
    Bytes out = Header(0x10, static_cast<u32>(data.size()));
    size_t pos = 0;
    while (pos < data.size()) {
        size_t flagIndex = out.size();
        out.push_back(0);
        for (int item = 0; item < 8 && pos < data.size(); ++item) {
            size_t bestLength = 0;
            size_t bestDistance = 0;
            // Every distance from minDistance to 4096, and no further back than pos, is tried for
            // up to 18 bytes. A match may overlap the bytes it produces, so distance 1 repeats one
            // byte. Only a strictly longer match replaces the best, so ties keep the nearest
            // distance.
            for (size_t distance = minDistance; distance <= 4096 && distance <= pos; ++distance) {
                size_t length = 0;
                while (length < 18 && pos + length < data.size() &&
                       data[pos + length] == data[pos + length - distance]) {
                    ++length;
                }
                if (length > bestLength) {
                    bestLength = length;
                    bestDistance = distance;
                }
            }
            if (bestLength >= 3) {
                out[flagIndex] |= static_cast<u8>(0x80 >> item);
                // Length 5 at distance 0x123 stores 0x21 0x22: the length minus 3 goes in the high
                // nibble and the distance minus 1 in the remaining 12 bits.
                u32 d = static_cast<u32>(bestDistance - 1);
                out.push_back(static_cast<u8>(((bestLength - 3) << 4) | (d >> 8)));
                out.push_back(static_cast<u8>(d));
                pos += bestLength;
            } else {
                out.push_back(data[pos++]);
            }
        }
    }
    PadToWord(out);
    return out;
}

// Runs of 3 to 130 equal bytes become 0x80 | (length - 3) followed by the byte. Everything else
// gathers as literals, written in blocks of up to 128 behind a count-minus-one byte. Literals are
// flushed before each run and at the end so order holds. A run of 140 becomes 0xFF, then 0x87 for
// the remaining 10.
Bytes CompressRl(const Bytes& data) {
    Bytes out = Header(0x30, static_cast<u32>(data.size()));
    size_t pos = 0;
    Bytes literals;
    auto flushLiterals = [&] {
        for (size_t start = 0; start < literals.size(); start += 128) {
            size_t count = std::min<size_t>(128, literals.size() - start);
            out.push_back(static_cast<u8>(count - 1));
            out.insert(out.end(), literals.begin() + static_cast<long>(start),
                       literals.begin() + static_cast<long>(start + count));
        }
        literals.clear();
    };
    while (pos < data.size()) {
        size_t run = 1;
        while (run < 130 && pos + run < data.size() && data[pos + run] == data[pos]) {
            ++run;
        }
        if (run >= 3) {
            flushLiterals();
            out.push_back(static_cast<u8>(0x80 | (run - 3)));
            out.push_back(data[pos]);
            pos += run;
        } else {
            literals.push_back(data[pos++]);
        }
    }
    flushLiterals();
    PadToWord(out);
    return out;
}

// unitBits 4 splits each byte, low nibble first; any other value codes whole bytes.
Bytes CompressHuffman(const Bytes& data, u32 unitBits) {
    std::vector<u32> units;
    for (u8 byte : data) {
        if (unitBits == 4) {
            units.push_back(byte & 0xF);
            units.push_back(byte >> 4);
        } else {
            units.push_back(byte);
        }
    }
    std::map<int, u32> counts;
    for (u32 unit : units) {
        ++counts[static_cast<int>(unit)];
    }
    // emplace leaves an existing count alone. For data that is all 0x00, filler 0 is skipped and
    // symbol 1 is added with weight 0, while empty data gets symbols 0 and 1.
    for (int filler = 0; counts.size() < 2; ++filler) {
        counts.emplace(filler, 0); // a tree needs two leaves
    }
    // The greater-than comparison makes the std heap a min-heap, so each pop yields the lightest
    // node, and the first one popped becomes child[0].
    auto heavier = [](const std::unique_ptr<HuffNode>& a, const std::unique_ptr<HuffNode>& b) {
        return a->weight > b->weight;
    };
    std::vector<std::unique_ptr<HuffNode>> heap;
    for (auto [symbol, count] : counts) {
        auto leaf = std::make_unique<HuffNode>();
        leaf->symbol = symbol;
        leaf->weight = count;
        heap.push_back(std::move(leaf));
    }
    std::make_heap(heap.begin(), heap.end(), heavier);
    while (heap.size() > 1) {
        std::pop_heap(heap.begin(), heap.end(), heavier);
        auto a = std::move(heap.back());
        heap.pop_back();
        std::pop_heap(heap.begin(), heap.end(), heavier);
        auto b = std::move(heap.back());
        heap.pop_back();
        auto parent = std::make_unique<HuffNode>();
        parent->weight = a->weight + b->weight;
        parent->child[0] = std::move(a);
        parent->child[1] = std::move(b);
        heap.push_back(std::move(parent));
        std::push_heap(heap.begin(), heap.end(), heavier);
    }
    const HuffNode* root = heap.front().get();

    // Breadth-first layout: the root at table offset 1, each node's children as a pair
    // after every pair placed before it.
    Bytes table = {0, 0};
    std::queue<std::pair<const HuffNode*, size_t>> pending; // node, its table offset
    pending.push({root, 1});
    size_t nextPair = 2;
    while (!pending.empty()) {
        auto [node, offset] = pending.front();
        pending.pop();
        if (node->symbol >= 0) {
            table[offset] = static_cast<u8>(node->symbol);
            continue;
        }
        size_t pair = nextPair;
        nextPair += 2;
        table.resize(nextPair, 0);
        // A node byte stores how many pairs lie between its own pair and its children's pair, plus
        // 0x80 or 0x40 when child[0] or child[1] is a leaf. For example, the root at offset 1 gets
        // pair 2 and distance 0. An inner child at offset 2 then gets pair 4 and distance 0, and
        // its inner sibling at offset 3 gets pair 6 and distance 1.
        size_t distance = (pair - (offset & ~size_t{1}) - 2) / 2;
        u8 value = static_cast<u8>(distance);
        value |= node->child[0]->symbol >= 0 ? 0x80 : 0;
        value |= node->child[1]->symbol >= 0 ? 0x40 : 0;
        table[offset] = value;
        pending.push({node->child[0].get(), pair});
        pending.push({node->child[1].get(), pair + 1});
    }
    while (table.size() % 4 != 0) {
        table.push_back(0);
    }
    // The padded table holds (table[0] + 1) * 2 bytes, so a four-byte table with two leaves stores
    // 1.
    table[0] = static_cast<u8>(table.size() / 2 - 1);

    std::map<int, std::vector<bool>> codes;
    std::vector<bool> path;
    CollectCodes(root, path, codes);

    Bytes out = Header(0x20 | unitBits, static_cast<u32>(data.size()));
    out.insert(out.end(), table.begin(), table.end());
    u32 word = 0;
    int filled = 0;
    // Bits fill each 32-bit word from bit 31 down, and every full word is written little-endian.
    // The last word is completed with zero bits.
    auto putBit = [&](bool bit) {
        word |= static_cast<u32>(bit) << (31 - filled);
        if (++filled == 32) {
            for (int i = 0; i < 4; ++i) {
                out.push_back(static_cast<u8>(word >> (8 * i)));
            }
            word = 0;
            filled = 0;
        }
    };
    for (u32 unit : units) {
        for (bool bit : codes[static_cast<int>(unit)]) {
            putBit(bit);
        }
    }
    while (filled != 0) {
        putBit(false);
    }
    return out;
}

// Each unit becomes its difference from the previous unit, the first from 0, truncated to the
// unit's width, so bytes 5, 7, 6 become 5, 2, 0xFF.
Bytes FilterDiff(const Bytes& data, u32 unitBytes) {
    Bytes out = Header(0x80 | unitBytes, static_cast<u32>(data.size()));
    u32 previous = 0;
    for (size_t i = 0; i + unitBytes <= data.size(); i += unitBytes) {
        u32 value = unitBytes == 1 ? data[i] : static_cast<u32>(data[i] | (data[i + 1] << 8));
        u32 delta = value - previous;
        previous = value;
        for (u32 b = 0; b < unitBytes; ++b) {
            out.push_back(static_cast<u8>(delta >> (8 * b)));
        }
    }
    PadToWord(out);
    return out;
}

// The generator is seeded, so a seed always gives the same bytes, and alphabet bounds every fresh
// value. Each step picks one of four kinds: 0 copies up to 24 earlier bytes, 1 writes a run of 1
// to 140 equal bytes, and 2 or 3 add one random byte. Every kind stops once size bytes exist.
Bytes TestData(u32 size, u32 seed, u32 alphabet) {
    std::mt19937 random(seed);
    Bytes data;
    while (data.size() < size) {
        u32 kind = random() % 4;
        if (kind == 0 && !data.empty()) { // repeat an earlier stretch
            size_t length = 1 + random() % 24;
            size_t start = random() % data.size();
            for (size_t i = 0; i < length && data.size() < size; ++i) {
                // start is below the size when the copy begins and the data grows by one each
                // step, so start + i stays in range. A copy may reread bytes it has just written.
                data.push_back(data[start + i]);
            }
        } else if (kind == 1) { // a run
            u8 value = static_cast<u8>(random() % alphabet);
            size_t length = 1 + random() % 140;
            for (size_t i = 0; i < length && data.size() < size; ++i) {
                data.push_back(value);
            }
        } else {
            data.push_back(static_cast<u8>(random() % alphabet));
        }
    }
    return data;
}
