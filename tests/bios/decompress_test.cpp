// The decompressors and unfilters on streams this test compresses itself from random data.
#include "bios_harness.h"
#include "compressors.h"

#include "support/machine_fixture.h"

#include <cstring>
#include <fstream>
#include <iterator>

namespace {

// One parameter row: the call number, whether the output goes to VRAM (which picks the
// destination), the encoder whose stream the call must undo, and how many distinct byte values the
// test data draws from; HuffmanEightBit uses 60 values to stay within the encoder's 64-unit limit.
struct Format {
    const char* name;
    u32 number;
    bool toVram;
    Bytes (*compress)(const Bytes& data);
    u32 alphabet;
};

// The two Lz77Vram rows differ in minimum distance: 2 keeps every reference at least two bytes
// back, while 1 with a 4-value alphabet lets references one byte back occur. Diff8Wram and
// Diff8Vram share an encoder and differ only in call number and destination.
const Format kFormats[] = {
    {"Lz77Wram", 0x11, false, [](const Bytes& d) { return CompressLz77(d); }, 256},
    {"Lz77Vram", 0x12, true, [](const Bytes& d) { return CompressLz77(d, 2); }, 256},
    {"Lz77VramNearReferences", 0x12, true, [](const Bytes& d) { return CompressLz77(d, 1); }, 4},
    {"HuffmanFourBit", 0x13, false, [](const Bytes& d) { return CompressHuffman(d, 4); }, 256},
    {"HuffmanEightBit", 0x13, false, [](const Bytes& d) { return CompressHuffman(d, 8); }, 60},
    {"RlWram", 0x14, false, CompressRl, 256},
    {"RlVram", 0x15, true, CompressRl, 16},
    {"Diff8Wram", 0x16, false, [](const Bytes& d) { return FilterDiff(d, 1); }, 256},
    {"Diff8Vram", 0x17, true, [](const Bytes& d) { return FilterDiff(d, 1); }, 256},
    {"Diff16", 0x18, false, [](const Bytes& d) { return FilterDiff(d, 2); }, 256},
};

// Each Format runs twice, with the bool choosing whether the call is issued from THUMB or ARM.
class Decompress : public BiosCalls, public ::testing::WithParamInterface<std::tuple<Format, bool>> {};

// Sizes include an odd one; the bytes after the output must stay as they were.
TEST_P(Decompress, RestoresRandomDataExactly) {
    auto [format, thumb] = GetParam();
    // The small size is the even 36 for Huffman and Diff16 and the odd 37 for the rest; size 0
    // checks that an empty stream leaves the destination alone.
    const u32 sizes[] = {1000, 4096, format.number == 0x13 || format.number == 0x18 ? 36u : 37u, 0};
    for (u32 size : sizes) {
        SCOPED_TRACE(size);
        Start();
        // Seeding with size plus call number gives each size and format its own data, the same on
        // every run.
        Bytes data = TestData(size, size + format.number, format.alphabet);
        Bytes stream = format.compress(data);
        ASSERT_LT(stream.size(), 0x10000u);
        WriteMemory(kDataA, stream);
        u32 destination = format.toVram ? 0x06004000 : kDataB;
        std::memset(MemoryAt(destination), 0xEE, size + 0x10);
        SwiResult result = RunOne({format.number, thumb, {kDataA, destination, 0, 0}});
        EXPECT_EQ(ReadMemory(destination, size), data);
        // Output may be padded to a word boundary but no further: for size 37 the guard word is at
        // offset (37+3)&~3 = 40, for 1000 it is at 1000, for 0 at 0.
        EXPECT_EQ(ReadWord(destination + ((size + 3) & ~3u)), 0xEEEEEEEEu);
        EXPECT_TRUE(result.preserved);
    }
}

INSTANTIATE_TEST_SUITE_P(Formats, Decompress,
                         ::testing::Combine(::testing::ValuesIn(kFormats), ::testing::Bool()),
                         [](const auto& info) {
                             // Test names join the format name with the CPU state, for example
                             // Lz77VramThumb.
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) ? "Thumb" : "Arm");
                         });

// Games decompress straight from the cartridge.
TEST_F(BiosCalls, DecompressesFromTheCartridge) {
    std::ifstream program(TestProgram("bios_calls"), std::ios::binary);
    Bytes image{std::istreambuf_iterator<char>(program), {}};
    // Padding to 0x8000 places the LZ77 stream at cartridge address 0x08008000 and, after the
    // second pad, the RL stream at 0x0800C000; the program image must be shorter than 0x8000 bytes
    // or resize would cut it.
    image.resize(0x8000, 0);
    Bytes data = TestData(3000, 99, 32);
    Bytes lz = CompressLz77(data, 2);
    Bytes rl = CompressRl(data);
    image.insert(image.end(), lz.begin(), lz.end());
    image.resize(0xC000, 0);
    image.insert(image.end(), rl.begin(), rl.end());
    Start(false, WriteBytes(MakeTempDir() + "/rom.gba", image));
    // The LZ77 call runs from ARM into VRAM and the RL call from THUMB into kDataB, so both states
    // read the cartridge.
    Run({{0x12, false, {0x08008000, 0x06000000, 0, 0}}, {0x14, true, {0x0800C000, kDataB, 0, 0}}});
    EXPECT_EQ(ReadMemory(0x06000000, 3000), data);
    EXPECT_EQ(ReadMemory(kDataB, 3000), data);
}

// A broken Huffman tree ends the call instead of wandering through memory.
TEST_F(BiosCalls, HuffmanWithATreeThatPointsOutsideItselfReturns) {
    Start();
    Bytes stream = CompressHuffman(TestData(256, 1, 256), 4);
    stream[5] = 0x3F; // root: children far beyond the tree
    WriteMemory(kDataA, stream);
    SwiResult result = RunOne({0x13, false, {kDataA, kDataB, 0, 0}});
    // Only the return with result.preserved is checked; whatever reached kDataB is not.
    EXPECT_TRUE(result.preserved);
}

} // namespace
