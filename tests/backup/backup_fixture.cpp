// Shared set-up of the backup tests.
#include "backup_fixture.h"

#include "core/log.h"

#include <fstream>
#include <iterator>
#include <sstream>
#include <utility>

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

std::vector<u8> ReadFileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<u8>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<u8> InfoBytes(u32 method) {
    return {static_cast<u8>(method), static_cast<u8>(method >> 8), static_cast<u8>(method >> 16),
            static_cast<u8>(method >> 24)};
}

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

std::vector<u8> BufferBytes(size_t offset, size_t n) {
    const u8* start = Machine.Backup.BackupBuffer + offset;
    return std::vector<u8>(start, start + n);
}
