// LoadSaveFile on arbitrary info and data files for every save method, the game's use of the
// backup memory, the flush after a quiet second, and the save read back by a second start.
//
// Input: method selector, flags (answer, scan, which files exist), info length and bytes, the
// number of bus operations and their bytes, then the data file.
#include "backup/backup.h"
#include "backup/save_flush.h"
#include "bus/bus.h"
#include "core/machine_state.h"
#include "fuzz_machine.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <vector>

namespace {

constexpr u32 kMethods[] = {0, 16, 32, 33, 48, 49, 128, 0xFFFFFFFF, 1};

// Region-14 bytes, EEPROM bits and the GPIO port with its clock, as a game would send them.
void UseBackup(fuzz::Bytes& ops) {
    while (ops.Left()) {
        u8 op = ops.Byte();
        const u32 low = ops.Byte(); // two statements: the order of the reads is fixed
        const u32 address = low | ops.Byte() << 8;
        switch (op & 7) {
        case 4:
            BusWrite16(0x080000C4 + (address & 6), ops.Byte());
            break;
        case 5:
            BusRead16(0x080000C4 + (address & 6));
            break;
        case 0:
        case 6:
            BusWrite8(0x0E000000 | address, ops.Byte());
            break;
        case 1:
        case 7:
            BusRead8(0x0E000000 | address);
            break;
        case 2:
            BusWrite16(0x0DFFFF00, op >> 7);
            break;
        default:
            BusRead16(0x0DFFFF00);
            break;
        }
    }
}

void Fail(const char* what) {
    std::fprintf(stderr, "%s (method %u, buffer %u bytes)\n", what, Machine.Backup.SaveMethod,
                 Machine.Backup.BackupBufferSize);
    std::abort();
}

void CheckBuffer() {
    const BackupState& b = Machine.Backup;
    u32 size = SaveDataSize(b.SaveMethod);
    if (size != 0 && (!b.BackupBuffer || b.BackupBufferSize < size)) {
        Fail("buffer smaller than its method");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Bytes in(data, size);
    const u32 method = kMethods[in.Byte() % std::size(kMethods)];
    const u8 flags = in.Byte();
    const std::string info = in.Take(in.Byte() % 9);
    const std::string opBytes = in.Take(in.Byte() * 16u);

    const std::string dir = fuzz::WorkDir();
    const std::string image = dir + "/save.gba";
    const std::string dataPath = dir + "/save.nyxsav";
    std::error_code error;
    std::filesystem::copy_file(fuzz::IdleImage(), image, std::filesystem::copy_options::skip_existing, error);
    std::filesystem::remove_all(dir + "/save.info", error);
    std::filesystem::remove_all(dataPath, error);
    if (flags & 2) {
        fuzz::WriteFile(dir + "/save.info", reinterpret_cast<const u8*>(info.data()), info.size());
    }
    const bool dataIsFolder = flags & 4;
    if (dataIsFolder) {
        std::filesystem::create_directory(dataPath, error);
    } else if (flags & 8) {
        fuzz::WriteFile(dataPath, in.Rest(), in.Left());
    }

    fuzz::RunConfig config;
    config.saveMethod = method;
    config.answerYes = flags & 1;
    config.scanSaves = flags & 16;
    u32 savedMethod = 0;
    std::vector<u8> saved;
    bool roundTrip = false;
    fuzz::RunMachine(image, "", config, 0, [&] {
        CheckBuffer();
        fuzz::Bytes ops(reinterpret_cast<const u8*>(opBytes.data()), opBytes.size() / 2);
        UseBackup(ops);
        Machine.FrameCounter += kQuietFrames;
        FlushSaveWhenQuiet();
        fuzz::Bytes rest(reinterpret_cast<const u8*>(opBytes.data()) + opBytes.size() / 2,
                         opBytes.size() - opBytes.size() / 2);
        UseBackup(rest);
        CheckBuffer();
        const BackupState& b = Machine.Backup;
        savedMethod = b.SaveMethod;
        u32 bytes = SaveDataSize(savedMethod);
        // Shutdown writes the save only after the game stored into its backup memory (a run
        // without a store leaves the files as they were).
        roundTrip =
            bytes != 0 && !dataIsFolder && !b.KeepSaveData && !b.BlankAfterSwitch && b.GameWroteBackup;
        if (roundTrip) {
            saved.assign(b.BackupBuffer, b.BackupBuffer + bytes);
        }
    });
    if (!roundTrip) {
        return 0;
    }
    // What shutdown wrote is what the next start loads.
    config.saveMethod = savedMethod;
    config.scanSaves = false;
    fuzz::RunMachine(image, "", config, 0, [&] {
        const BackupState& b = Machine.Backup;
        if (b.SaveMethod != savedMethod || std::memcmp(b.BackupBuffer, saved.data(), saved.size()) != 0) {
            Fail("the save read back differs from the save written");
        }
    });
    return 0;
}
