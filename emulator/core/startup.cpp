// StartUp works in a fixed order and returns at the first failure; ShutDown copes with
// every object that start-up never created.
#include "core/startup.h"

#include "audio/audio_output.h"
#include "audio/sound.h"
#include "backup/backup.h"
#include "backup/clock_file.h"
#include "backup/game_codes.h"
#include "backup/save_keeping.h"
#include "bus/io_memory.h"
#include "bus/io_registers.h"
#include "bus/memory_regions.h"
#include "bus/memory_tables.h"
#include "cheats/cheat_engine.h"
#include "core/file_access.h"
#include "core/host.h"
#include "core/image_source.h"
#include "core/log.h"
#include "core/machine_state.h"
#include "cpu/cpu.h"
#include "video/presentation.h"
#include "video/renderer.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <new>

namespace {

// Cartridge handlers exist for 1, 2, 4 and 8 units; 3 and 5-7 are served by the next
// larger size (filled with 0xFF past the file) so that no read leaves the buffer.
u32 HandlerCapacity(u32 units) {
    if (units <= 2) {
        return units;
    }
    return units <= 4 ? 4 : 8;
}

// Stays null unless SetImageUnpacker installs a function; while null, UnpackImage reports
// kNotArchive and StartUp reads the path as a plain file.
ImageUnpacker imageUnpacker = nullptr;
// When set, ReadBiosImage copies kBiosSize bytes from here instead of opening BiosFilePath; this
// file never frees the pointer.
const u8* biosInMemory = nullptr;

i32 UnitsForSize(u64 size) {
    if (size == 0) {
        return 0;
    }
    if (size > kMaxRomSize) {
        return -1;
    }
    // Rounds up, so a size of kRomUnitSize + 1 gives 2 units and exactly kRomUnitSize gives 1.
    return static_cast<i32>((size + kRomUnitSize - 1) / kRomUnitSize);
}

void ClearIo(u32 first, u32 last) {
    // Both bounds are inclusive byte offsets into IoRegisters: ClearIo(0x20, 0x3B) clears 28
    // bytes.
    std::memset(&Machine.IoRegisters[first], 0, last - first + 1);
}

// Opens a regular file for binary reading; folders and other special files are refused.
std::FILE* OpenRegularFile(const std::string& path) {
    // The error_code overload reports a missing or unreadable path as false instead of throwing.
    std::error_code error;
    if (!std::filesystem::is_regular_file(PathFromUtf8(path), error)) {
        return nullptr;
    }
    std::FILE* file = OpenFile(path, "rb");
    if (!file) {
        return nullptr;
    }
    // Checks that the file can be sized before handing it out, then rewinds so a caller that only
    // reads starts at byte 0.
    if (std::fseek(file, 0, SEEK_END) != 0 || std::ftell(file) < 0) {
        std::fclose(file);
        return nullptr;
    }
    std::rewind(file);
    return file;
}

// A game is told that it has no marker once: the record written after its first run keeps it
// from being told again.
void AskAboutSaveMarkers() {
    BackupState& b = Machine.Backup;
    // Scans the image already in memory, so this must run after the ROM has been read.
    u32 kind = ScanSaveMarkers(Machine.RomImage, Machine.RomFileSize);
    if (kind == kMarkersNone && b.OnDisk.InfoExists) {
        return;
    }
    // An answer of 0 means no choice was made, and SaveMethod keeps its value.
    u32 answer = AskSaveMethod(kind);
    if (answer != 0) {
        b.SaveMethod = answer;
    }
    // When markers were found but no answer came, MethodAnswered stays false.
    b.MethodAnswered = answer != 0 || kind == kMarkersNone;
}

} // namespace

void SetImageUnpacker(ImageUnpacker unpacker) {
    imageUnpacker = unpacker;
}

ImageUnpack UnpackImage(const std::string& path, std::vector<u8>& image) {
    return imageUnpacker ? imageUnpacker(path, image) : ImageUnpack::kNotArchive;
}

void FreeRomImage() {
    ForgetCheats();
    // RomView points into RomImage, so both are cleared together and no view outlives the buffer.
    delete[] Machine.RomImage;
    Machine.RomImage = nullptr;
    Machine.RomView = nullptr;
}

i32 GetRomUnits(u64& size) {
    // Zeroed first so that every failing path leaves size at 0.
    size = 0;
    std::FILE* file = OpenRegularFile(Machine.RomPath);
    if (!file) {
        return 0;
    }
    std::fseek(file, 0, SEEK_END);
    long end = std::ftell(file);
    std::fclose(file);
    // An empty file and a failed ftell both give 0 units, which StartUp reports as unreadable.
    if (end <= 0) {
        return 0;
    }
    size = static_cast<u64>(end);
    return UnitsForSize(size);
}

bool ReadRomImage(u64 size) {
    std::FILE* file = OpenRegularFile(Machine.RomPath);
    if (!file) {
        return false;
    }
    // The caller must supply a buffer of at least size bytes; StartUp allocates RomUnits *
    // kRomUnitSize, which is never less. A short read fails.
    size_t read = std::fread(Machine.RomImage, 1, size, file);
    std::fclose(file);
    return read == size;
}

void SetBiosInMemory(const u8* image) {
    biosInMemory = image;
}

bool ReadBiosImage() {
    if (biosInMemory) {
        std::memcpy(Machine.BiosImage, biosInMemory, kBiosSize);
        return true;
    }
    std::FILE* file = OpenRegularFile(Machine.BiosFilePath);
    if (!file) {
        return false;
    }
    size_t read = std::fread(Machine.BiosImage, 1, kBiosSize, file);
    std::fclose(file);
    return read == kBiosSize;
}

u32 StartUp() {
    std::vector<u8> unpacked;
    ImageUnpack unpack = UnpackImage(Machine.RomPath, unpacked);
    // kNotArchive is not an error: it falls through to reading the path directly.
    if (unpack == ImageUnpack::kRefused) {
        return kErrorImageUnreadable;
    }
    bool fromArchive = unpack == ImageUnpack::kUnpacked;
    u64 size = fromArchive ? unpacked.size() : 0;
    i32 units = fromArchive ? UnitsForSize(size) : GetRomUnits(size);
    if (units < 0) {
        return kErrorImageTooLarge;
    }
    if (units == 0) {
        return kErrorImageUnreadable;
    }
    // RomFileSize keeps the true length while RomUnits is rounded up, so 3 units of data get a
    // 4-unit buffer whose last unit stays all 0xFF.
    Machine.RomUnits = HandlerCapacity(static_cast<u32>(units));
    Machine.RomFileSize = static_cast<u32>(size);

    u64 capacity = static_cast<u64>(Machine.RomUnits) * kRomUnitSize;
    Machine.RomImage = new (std::nothrow) u8[capacity];
    if (!Machine.RomImage) {
        return kErrorNoMemory;
    }
    Machine.RomView = Machine.RomImage;
    // The fill comes before the copy or read, so only bytes past the file keep 0xFF.
    std::memset(Machine.RomImage, 0xFF, capacity);
    if (fromArchive) {
        std::memcpy(Machine.RomImage, unpacked.data(), size);
        // Swapping with an empty vector releases the unpacked copy now, instead of holding two
        // copies of the image for the rest of start-up.
        std::vector<u8>().swap(unpacked);
    } else if (!ReadRomImage(size)) {
        FreeRomImage();
        return kErrorImageUnreadable;
    }

    if (Machine.UseExternalBIOS != 0 && !ReadBiosImage()) {
        FreeRomImage();
        return kErrorBios;
    }

    BuildDecodeTables();
    BuildMemoryTables();
    ApplyGameCodeTable();
    LoadSaveFile();
    LoadClockFile();
    // Set only after both files are loaded: ShutDown writes them back only when this flag is set.
    Machine.SaveFileLoaded = true;

    if (Machine.ScanSaveLib != 0 && Machine.Backup.SaveMethod == 0) {
        AskAboutSaveMarkers();
    }
    // Handlers are set up after the save method may have been changed by the question above.
    SetupBackupHandlers();

    // Failures from here on keep the image and loaded saves; ShutDown still writes the save files
    // because SaveFileLoaded is already true.
    if (!InitSound()) {
        return kErrorSound;
    }
    // A local copy, so falling back to a direct boot leaves the BootFromBIOS setting unchanged.
    u32 boot = Machine.BootFromBIOS;
    if (boot == 1 && Machine.UseExternalBIOS == 0) {
        // There is no BIOS to run through: start the cartridge as a direct boot would.
        LogText(" WARNING: No BIOS loaded, starting the cartridge directly\n");
        boot = 0;
    }
    ResetCpu(boot);
    ResetIo();
    if (!InitDisplay()) {
        return kErrorDisplay;
    }
    if (!InitAudio()) {
        return kErrorAudio;
    }
    if (!Host::OpenKeyboard()) {
        return kErrorKeyboard;
    }
    return 0;
}

void ResetIo() {
    Machine.TimerInterval = Machine.TimerCountdown = 0x7FFFFFFF;
    std::memset(Machine.TimerReload, 0, sizeof(Machine.TimerReload));
    std::memset(Machine.Video.LineBufferArea, 0, sizeof(Machine.Video.LineBufferArea));
    ClearIo(0x20, 0x3B);
    const u8 memControl[4] = {0x20, 0, 0, 0x0D};
    std::memcpy(Machine.MemControl, memControl, 4);
    Machine.SliceCounter = 0;
    Machine.FreeInstructions = 0;
    Machine.CmpNoticesLogged = 0;

    // io::Store16 takes an offset into the I/O area, while IoWrite16 below takes a full bus
    // address.
    io::Store16(0x04, 0);
    io::Store16(0x06, 0);
    io::Store16(0x00, 0);
    ClearIo(0x08, 0x1F);
    ClearIo(0x3C, 0x4D);
    ClearIo(0x50, 0x55);
    // Runs after the display registers above have been cleared, so the priorities come from reset
    // values.
    UpdateLayerPriorities();

    // Steps by halfword from 0xB0 to 0xDE inclusive: 24 writes.
    for (u32 address = 0x040000B0; address <= 0x040000DE; address += 2) {
        IoWrite16(address, 0);
    }
    io::Store16(0x20, 0x0100);
    io::Store16(0x22, 0);
    io::Store16(0x24, 0);
    io::Store16(0x26, 0x0100);
    ClearIo(0x100, 0x10F);

    io::Store16(0x134, 0x8000);
    io::Store16(0x132, 0);
    io::Store16(0x130, 0x03FF);
    io::Store16(0x200, 0);
    io::Store16(0x202, 0);
    io::Store16(0x208, 0);

    IoWrite16(0x04000204, 0);
    io::Store16(0x300, 0);
    io::Store16(0x88, 0x0200);
}

void ShutDown() {
    FreeSound();
    Host::CloseKeyboard();
    ReleaseAudio();
    ReleaseDisplay();
    // A start-up that failed before the saves were loaded never writes save or clock files.
    if (Machine.SaveFileLoaded) {
        WriteSaveFile();
        WriteClockFile(true);
        EndSaveKeeping();
    }
    // delete[] of a null pointer does nothing, and resetting the pointers lets ShutDown run again
    // without a second delete.
    delete[] Machine.Backup.BackupBuffer;
    Machine.Backup.BackupBuffer = nullptr;
    delete[] Machine.FrameBuffer;
    Machine.FrameBuffer = nullptr;
}
