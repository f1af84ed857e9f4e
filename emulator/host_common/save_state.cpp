// Header, little-endian: magic "PLMRSTAT", format version, game size, game CRC-32, content
// size, CRC-32 of the stored (compressed) content, compressed size; then the zlib stream of the
// machine snapshot. The checksum covers the bytes as stored, so that no flipped byte can pass
// (deflate ignores some padding bits); zlib's own check covers the unpacked content. Every field
// is checked before the machine is touched.
#include "host_common/save_state.h"

#include "backup/atomic_file.h"
#include "backup/backup.h"
#include "core/file_access.h"
#include "core/machine_snapshot.h"
#include "core/machine_state.h"

#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <system_error>

namespace {

constexpr u8 kMagic[8] = {'P', 'L', 'M', 'R', 'S', 'T', 'A', 'T'};
constexpr u32 kFormatVersion = 1;
constexpr size_t kHeaderBytes = 32;
// Far more than any snapshot (the largest backup chip included); a bigger claim is damage.
constexpr u32 kMaxContentBytes = 16u << 20;
// Where the header keeps the stored content's size.
constexpr size_t kStoredSizeAt = 28;

struct Header {
    u32 version;
    u32 gameSize;
    u32 gameCrc;
    u32 contentSize;
    u32 storedCrc;
    u32 compressedSize;
};

u32 Crc(const u8* data, size_t size) {
    uLong crc = crc32(0L, Z_NULL, 0);
    while (size > 0) {
        uInt chunk = static_cast<uInt>(std::min<size_t>(size, 1u << 30));
        crc = crc32(crc, data, chunk);
        data += chunk;
        size -= chunk;
    }
    return static_cast<u32>(crc);
}

u32 GameCrc() {
    return Machine.RomImage ? Crc(Machine.RomImage, Machine.RomFileSize) : 0;
}

void PutLe32(u8* out, u32 value) {
    for (u32 i = 0; i < 4; ++i) {
        out[i] = static_cast<u8>(value >> (8 * i));
    }
}

u32 GetLe32(const u8* in) {
    return static_cast<u32>(in[0]) | static_cast<u32>(in[1]) << 8 | static_cast<u32>(in[2]) << 16 |
           static_cast<u32>(in[3]) << 24;
}

} // namespace

std::vector<u8> EncodeState(StateStorage storage) {
    return PackState(SnapshotMachine(), storage);
}

std::vector<u8> PackState(const std::vector<u8>& content, StateStorage storage) {
    uLongf compressedSize = compressBound(static_cast<uLong>(content.size()));
    std::vector<u8> file(kHeaderBytes + compressedSize);
    int level = storage == StateStorage::kStored ? Z_NO_COMPRESSION : Z_BEST_SPEED;
    if (compress2(file.data() + kHeaderBytes, &compressedSize, content.data(),
                  static_cast<uLong>(content.size()), level) != Z_OK) {
        return {};
    }
    file.resize(kHeaderBytes + compressedSize);
    std::memcpy(file.data(), kMagic, sizeof(kMagic));
    const u32 fields[6] = {kFormatVersion,
                           Machine.RomFileSize,
                           GameCrc(),
                           static_cast<u32>(content.size()),
                           Crc(file.data() + kHeaderBytes, compressedSize),
                           static_cast<u32>(compressedSize)};
    for (u32 i = 0; i < 6; ++i) {
        PutLe32(file.data() + 8 + 4 * i, fields[i]);
    }
    return file;
}

StateResult DecodeState(const u8* data, size_t size) {
    if (size < sizeof(kMagic)) {
        return StateResult::kShort;
    }
    if (std::memcmp(data, kMagic, sizeof(kMagic)) != 0) {
        return StateResult::kNotAState;
    }
    if (size < kHeaderBytes) {
        return StateResult::kShort;
    }
    Header h{GetLe32(data + 8),  GetLe32(data + 12), GetLe32(data + 16),
             GetLe32(data + 20), GetLe32(data + 24), GetLe32(data + kStoredSizeAt)};
    if (h.version != kFormatVersion) {
        return StateResult::kOtherVersion;
    }
    if (h.gameSize != Machine.RomFileSize || h.gameCrc != GameCrc()) {
        return StateResult::kOtherGame;
    }
    if (size - kHeaderBytes < h.compressedSize) {
        return StateResult::kShort;
    }
    if (size - kHeaderBytes > h.compressedSize || h.contentSize > kMaxContentBytes) {
        return StateResult::kDamaged;
    }
    if (Crc(data + kHeaderBytes, h.compressedSize) != h.storedCrc) {
        return StateResult::kDamaged;
    }
    std::vector<u8> content(h.contentSize);
    uLongf contentSize = h.contentSize;
    if (uncompress(content.data(), &contentSize, data + kHeaderBytes, h.compressedSize) != Z_OK ||
        contentSize != h.contentSize) {
        return StateResult::kDamaged;
    }
    switch (RestoreMachine(content.data(), content.size())) {
    case SnapshotCheck::kRestored:
        return StateResult::kLoaded;
    case SnapshotCheck::kOtherLayout:
        return StateResult::kOtherVersion;
    case SnapshotCheck::kNoMemory:
        return StateResult::kNoMemory;
    default:
        return StateResult::kDamaged;
    }
}

size_t PaddedStateSize() {
    // Every section but the backup memory has the same size in every snapshot of this build.
    // The largest backup memory a game can come to use is a 1 Mbit Flash chip.
    size_t backupBytes = Machine.Backup.BackupBuffer ? Machine.Backup.BackupBufferSize : 0;
    size_t largestContent = SnapshotMachine().size() - backupBytes + SaveDataSize(kSaveFlash1M);
    return kHeaderBytes + compressBound(static_cast<uLong>(largestContent));
}

bool EncodePaddedState(u8* out, size_t size) {
    std::vector<u8> state = EncodeState(StateStorage::kStored);
    if (state.empty() || state.size() > size) {
        return false;
    }
    std::memcpy(out, state.data(), state.size());
    std::memset(out + state.size(), 0, size - state.size());
    return true;
}

StateResult DecodePaddedState(const u8* data, size_t size) {
    if (size < kHeaderBytes) {
        return StateResult::kShort;
    }
    size_t stateBytes = kHeaderBytes + GetLe32(data + kStoredSizeAt);
    if (std::memcmp(data, kMagic, sizeof(kMagic)) == 0 && stateBytes <= size &&
        std::any_of(data + stateBytes, data + size, [](u8 byte) { return byte != 0; })) {
        return StateResult::kDamaged;
    }
    return DecodeState(data, std::min(stateBytes, size));
}

StateResult SaveStateFile(const std::string& path) {
    std::vector<u8> bytes = EncodeState();
    if (bytes.empty()) {
        return StateResult::kNoMemory;
    }
    return ReplaceFileContents(path, bytes.data(), bytes.size()) ? StateResult::kSaved
                                                                 : StateResult::kCannotWrite;
}

StateResult LoadStateFile(const std::string& path) {
    std::error_code error;
    if (!std::filesystem::exists(PathFromUtf8(path), error)) {
        return StateResult::kMissing;
    }
    std::vector<u8> bytes;
    // No state is larger: the header check refuses a longer file.
    if (!ReadFileBytes(path, bytes, kMaxContentBytes + kHeaderBytes)) {
        return StateResult::kMissing;
    }
    return DecodeState(bytes.data(), bytes.size());
}

std::string StateSlotPath(const std::string& romPath, u32 slot) {
    std::filesystem::path path = PathFromUtf8(romPath);
    path.replace_extension(".ss" + std::to_string(slot));
    return Utf8FromPath(path);
}

namespace {

// Indexed by StateResult: what the player reads, and the short English form.
struct ResultWords {
    const char* text;
    const char* name;
};
constexpr ResultWords kResultWords[] = {
    {"即时存档已储存", "saved"},
    {"即时存档已读取", "loaded"},
    {"无法写入即时存档文件", "cannot write the file"},
    {"即时存档文件不存在", "no such file"},
    {"即时存档文件不完整，无法读取", "the file is short"},
    {"这不是即时存档文件", "not a state file"},
    {"即时存档由其他版本的模拟器保存，无法读取", "made by another version"},
    {"即时存档属于另一个游戏，无法读取", "made with another game"},
    {"即时存档文件已损坏，无法读取", "the file is damaged"},
    {"内存不足", "out of memory"},
};
static_assert(std::size(kResultWords) == static_cast<size_t>(StateResult::kNoMemory) + 1);

} // namespace

const char* StateResultText(StateResult result) {
    return kResultWords[static_cast<size_t>(result)].text;
}

const char* StateResultName(StateResult result) {
    return kResultWords[static_cast<size_t>(result)].name;
}
