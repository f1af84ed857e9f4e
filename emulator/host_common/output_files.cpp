// Frame hash, a minimal PNG writer (stored deflate blocks) and a WAV writer.
#include "host_common/output_files.h"

#include "backup/atomic_file.h"
#include "core/fnv_hash.h"
#include "core/machine_state.h"

#include <array>
#include <cstdio>

namespace {

// Reflected CRC-32, the checksum PNG chunks use. The 256-entry table is built once, on the first
// call. The running value is inverted on entry and on exit, so a result passed back as `crc`
// continues the checksum over more bytes.
u32 Crc32(const u8* data, size_t size, u32 crc = 0) {
    static const std::array<u32, 256> table = [] {
        std::array<u32, 256> t{};
        for (u32 n = 0; n < 256; ++n) {
            u32 c = n;
            for (int k = 0; k < 8; ++k) {
                c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            }
            t[n] = c;
        }
        return t;
    }();
    crc = ~crc;
    for (size_t i = 0; i < size; ++i) {
        crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
    }
    return ~crc;
}

// Writes the most significant byte first, as PNG stores its lengths, sizes and checksums.
void PutBe32(std::vector<u8>& out, u32 v) {
    for (int shift = 24; shift >= 0; shift -= 8) {
        out.push_back(static_cast<u8>(v >> shift));
    }
}

// Writes the low `bytes` bytes of `v`, lowest first. The deflate block lengths and every WAV
// header field use this order.
void PutLe(std::vector<u8>& out, u32 v, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out.push_back(static_cast<u8>(v >> (8 * i)));
    }
}

// Writes a PNG chunk: the length of the data alone, then the four-letter type and the data, then a
// CRC over the type and data but not the length. That is why `start` is taken after the length is
// written.
void Chunk(std::vector<u8>& png, const char* type, const std::vector<u8>& data) {
    PutBe32(png, static_cast<u32>(data.size()));
    size_t start = png.size();
    png.insert(png.end(), type, type + 4);
    png.insert(png.end(), data.begin(), data.end());
    PutBe32(png, Crc32(&png[start], png.size() - start));
}

// Widens a 5-bit channel to 8 bits by repeating its top bits in the low ones: 0 stays 0, 31
// becomes 248 | 7 = 255, and 16 gives 128 | 4 = 132.
u8 Expand5(u32 v) {
    return static_cast<u8>(v << 3 | v >> 2);
}

// A file that could not be completed (a full disk) never stays behind truncated.
bool WriteFile(const std::string& path, const std::vector<u8>& bytes) {
    return static_cast<bool>(ReplaceFileContents(path, bytes.data(), bytes.size()));
}

} // namespace

// A null frame hashes as all-zero pixels. Each pixel feeds its low byte first, so the hash does
// not depend on the host's byte order.
u64 FrameHash(const u16* frame) {
    u64 hash = kFnvOffsetBasis;
    for (u32 i = 0; i < kScreenWidth * kScreenHeight; ++i) {
        u16 pixel = frame ? frame[i] : 0;
        const u8 bytes[2] = {static_cast<u8>(pixel), static_cast<u8>(pixel >> 8)};
        hash = Fnv1a64(bytes, 2, hash);
    }
    return hash;
}

std::vector<u8> EncodePng(const u16* frame) {
    std::vector<u8> raw;
    // Each row is one filter byte plus three bytes per pixel; at 240x160 that is 160 x 721 =
    // 115360 bytes.
    raw.reserve(kScreenHeight * (1 + kScreenWidth * 3));
    for (u32 y = 0; y < kScreenHeight; ++y) {
        raw.push_back(0); // filter: none
        for (u32 x = 0; x < kScreenWidth; ++x) {
            u16 p = frame ? frame[y * kScreenWidth + x] : 0;
            // Red comes from the top five bits, green from bits 6-10 and blue from the low five.
            raw.push_back(Expand5(p >> 11));
            raw.push_back(Expand5((p >> 6) & 0x1F));
            raw.push_back(Expand5(p & 0x1F));
        }
    }
    // zlib stream of stored blocks.
    std::vector<u8> z = {0x78, 0x01};
    // A stored deflate block holds at most 65535 bytes, so 115360 bytes become blocks of 65535 and
    // 49825. Only the last block has its final-block bit set, and each length is followed by its
    // ones' complement.
    for (size_t pos = 0; pos < raw.size();) {
        size_t n = std::min<size_t>(65535, raw.size() - pos);
        z.push_back(pos + n == raw.size() ? 1 : 0);
        PutLe(z, static_cast<u32>(n), 2);
        PutLe(z, static_cast<u32>(~n & 0xFFFF), 2);
        z.insert(z.end(), raw.begin() + pos, raw.begin() + pos + n);
        pos += n;
    }
    // Adler-32 of the uncompressed rows, the checksum that ends a zlib stream. It is stored
    // big-endian with the running sum `b` in the high half.
    u32 a = 1, b = 0;
    for (u8 byte : raw) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    PutBe32(z, b << 16 | a);

    // The eight-byte PNG signature comes first, then the header, the single data chunk and an
    // empty end chunk.
    std::vector<u8> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<u8> header;
    PutBe32(header, kScreenWidth);
    PutBe32(header, kScreenHeight);
    header.insert(header.end(), {8, 2, 0, 0, 0}); // 8-bit RGB
    Chunk(png, "IHDR", header);
    Chunk(png, "IDAT", z);
    Chunk(png, "IEND", {});
    return png;
}

bool WritePng(const std::string& path, const u16* frame) {
    return WriteFile(path, EncodePng(frame));
}

// Builds the 44-byte header of a PCM file. The RIFF size counts everything after its own field: 36
// header bytes plus the samples. Four bytes per frame means two 16-bit channels. Samples go out
// low byte first through their unsigned bit pattern, so -1 becomes FF FF.
bool WriteWav(const std::string& path, const std::vector<i16>& interleaved) {
    std::vector<u8> wav;
    u32 dataBytes = static_cast<u32>(interleaved.size() * 2);
    wav.insert(wav.end(), {'R', 'I', 'F', 'F'});
    PutLe(wav, 36 + dataBytes, 4);
    wav.insert(wav.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    PutLe(wav, 16, 4);
    PutLe(wav, 1, 2);         // PCM
    PutLe(wav, 2, 2);         // stereo
    PutLe(wav, 44100, 4);     // sample rate
    PutLe(wav, 44100 * 4, 4); // byte rate
    PutLe(wav, 4, 2);         // block align
    PutLe(wav, 16, 2);        // bits per sample
    wav.insert(wav.end(), {'d', 'a', 't', 'a'});
    PutLe(wav, dataBytes, 4);
    for (i16 s : interleaved) {
        PutLe(wav, static_cast<u16>(s), 2);
    }
    return WriteFile(path, wav);
}
