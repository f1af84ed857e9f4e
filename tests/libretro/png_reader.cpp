// Chunks, the zlib stream of the IDAT chunks, and the five row filters.
#include "png_reader.h"

#include "support/machine_fixture.h"

#include <zlib.h>

#include <cstdlib>
#include <cstring>

namespace {

// Builds an unsigned number from four bytes, most significant first, the order PNG uses for chunk
// lengths and IHDR sizes; bytes 00 00 01 2C give 300.
u32 Be32(const u8* p) {
    return static_cast<u32>(p[0]) << 24 | static_cast<u32>(p[1]) << 16 | static_cast<u32>(p[2]) << 8 | p[3];
}

// Predicts from left a, above b and upper-left c: p = a + b - c, and whichever neighbour lies
// nearest p wins, ties going to a, then b. With a=10, b=20, c=15, p is 15 and the distances are 5,
// 5 and 0, so c.
u8 Paeth(int a, int b, int c) {
    int p = a + b - c;
    int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    return static_cast<u8>(pa <= pb && pa <= pc ? a : (pb <= pc ? b : c));
}

} // namespace

bool ReadPng(const std::string& path, RgbImage& image, std::string& error) {
    std::string file = ReadWholeFile(path);
    const u8* bytes = reinterpret_cast<const u8*>(file.data());
    if (file.size() < 8 || std::memcmp(bytes, "\x89PNG\r\n\x1a\n", 8) != 0) {
        error = "not a PNG file";
        return false;
    }
    u32 channels = 0;
    std::vector<u8> stream;
    // A chunk is a 4-byte length, a 4-byte type, the data and a 4-byte CRC (not checked here),
    // hence the 12; fewer than 12 bytes left ends the walk.
    for (size_t p = 8; p + 12 <= file.size();) {
        u32 length = Be32(bytes + p);
        // Compared by subtraction so a huge length cannot overflow length + 12.
        if (length > file.size() - p - 12) {
            error = "a chunk runs past the end";
            return false;
        }
        const u8* data = bytes + p + 8;
        if (std::memcmp(bytes + p + 4, "IHDR", 4) == 0 && length >= 13) {
            image.width = Be32(data);
            image.height = Be32(data + 4);
            // Colour type 2 gives 3 bytes a pixel and 6 gives 4; any other type gives 0 and the
            // error below.
            channels = data[9] == 2 ? 3 : (data[9] == 6 ? 4 : 0);
            if (data[8] != 8 || channels == 0 || data[12] != 0) {
                error = "not 8-bit RGB or RGBA without interlacing";
                return false;
            }
        } else if (std::memcmp(bytes + p + 4, "IDAT", 4) == 0) {
            stream.insert(stream.end(), data, data + length);
        }
        p += 12 + length;
    }
    // Each unpacked row is a filter byte and then stride bytes: 240 RGB pixels give 721 bytes a
    // row. With no IHDR, channels stays 0 and the check below fails.
    size_t stride = static_cast<size_t>(image.width) * channels;
    std::vector<u8> raw((stride + 1) * image.height);
    uLongf rawSize = static_cast<uLongf>(raw.size());
    if (channels == 0 ||
        uncompress(raw.data(), &rawSize, stream.data(), static_cast<uLong>(stream.size())) != Z_OK ||
        rawSize != raw.size()) {
        error = "the image data cannot be unpacked";
        return false;
    }
    // The zeros make the first row's above and upper-left neighbours 0.
    std::vector<u8> previous(stride, 0), row(stride);
    image.rgb.clear();
    for (u32 y = 0; y < image.height; ++y) {
        const u8* in = raw.data() + y * (stride + 1);
        u8 filter = in[0];
        for (size_t i = 0; i < stride; ++i) {
            int a = i >= channels ? row[i - channels] : 0;
            int b = previous[i];
            int c = i >= channels ? previous[i - channels] : 0;
            // Filter 0 and unknown types add nothing; the sum wraps modulo 256.
            int predictor = filter == 1   ? a
                            : filter == 2 ? b
                            : filter == 3 ? (a + b) / 2
                            : filter == 4 ? Paeth(a, b, c)
                                          : 0;
            row[i] = static_cast<u8>(in[1 + i] + predictor);
        }
        for (u32 x = 0; x < image.width; ++x) {
            // Only the first three bytes of each pixel are kept, which drops alpha.
            image.rgb.insert(image.rgb.end(), row.begin() + x * channels, row.begin() + x * channels + 3);
        }
        previous = row;
    }
    return true;
}
