// Shared set-up of the backup tests.
#include "backup_fixture.h"

#include "bus/bus.h"
#include "core/log.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <utility>

// Each test gets a fresh folder and the default image, so save files from one test never meet
// another.
void BackupTest::SetUp() {
    dir = MakeTempDir();
    MakeImage();
}

void BackupTest::TearDown() {
    StopMachine();
}

void BackupTest::MakeImage(const std::vector<u8>& bytes, const std::string& name) {
    image = WriteBytes(dir + "/" + name, bytes);
}

// The answers go into the machine configuration as given; tests expect StartMachine to return 0.
u32 BackupTest::Start(u32 configuredMethod, bool scan, std::vector<int> answers) {
    MachineConfig config;
    config.answers = std::move(answers);
    config.saveMethod = configuredMethod;
    config.scanSaves = scan;
    return StartMachine(image, config);
}

BackupState& Backup() {
    return Machine.Backup;
}

// A missing file reads as an empty vector, which tests use to check that no .bak exists.
std::vector<u8> ReadFileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<u8>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Four bytes, least significant first: 0x01020304 gives 04 03 02 01.
std::vector<u8> InfoBytes(u32 method) {
    return {static_cast<u8>(method), static_cast<u8>(method >> 8), static_cast<u8>(method >> 16),
            static_cast<u8>(method >> 24)};
}

// Taking the sum modulo 0xFF keeps every byte below 0xFF, and neighbours differ by 7 or 8 modulo
// 255: seed 3 gives 3, 10, 17.
std::vector<u8> Pattern(size_t n, u8 seed) {
    std::vector<u8> bytes(n);
    for (size_t i = 0; i < n; ++i) {
        bytes[i] = static_cast<u8>((i * 7 + seed + (i >> 8)) % 0xFF);
    }
    return bytes;
}

std::string LogContents() {
    std::ifstream in(DataFilePath("PALIMARLOG.TXT"));
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// No bounds check: the buffer must exist and offset + n must stay within BackupBufferSize.
std::vector<u8> BufferBytes(size_t offset, size_t n) {
    const u8* start = Machine.Backup.BackupBuffer + offset;
    return std::vector<u8>(start, start + n);
}

std::vector<std::string> FolderEntries(const std::string& dir) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

void GameFlashProgram(u32 offset, u8 value) {
    BusWrite8(0x0E005555, 0xAA);
    BusWrite8(0x0E002AAA, 0x55);
    BusWrite8(0x0E005555, 0xA0);
    BusWrite8(0x0E000000 + offset, value);
}

// Each bit is one halfword write to region 13: 1 0 for a write, the block number MSB first, the
// data MSB first, then a 0 stop bit. So 8 bytes with a 6-bit block take 73 writes.
void GameEepromWrite(u32 block, u32 blockBits, const std::vector<u8>& bytes) {
    auto bit = [](u32 b) { BusWrite16(0x0D000000, static_cast<u16>(b)); };
    bit(1);
    bit(0);
    for (u32 i = blockBits; i-- > 0;) {
        bit((block >> i) & 1);
    }
    for (u8 byte : bytes) {
        for (int i = 7; i >= 0; --i) {
            bit((byte >> i) & 1);
        }
    }
    bit(0);
    BusRead16(0x0D000000); // the ready bit ends the write
}
