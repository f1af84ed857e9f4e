// Sections are runs of MachineState members copied whole, so a member added inside a run (or a
// plain-data block added after the backup block) is saved without a change here. Structs that
// also hold host pointers are copied with those pointers cleared and the live ones kept on
// restore. A section of another size means another build: it is refused, never guessed at.
#include "core/machine_snapshot.h"

#include "audio/channels.h"
#include "backup/backup.h"
#include "backup/cartridge_port.h"
#include "backup/eeprom.h"
#include "core/machine_state.h"
#include "core/memory_writes.h"
#include "cpu/cpu.h"
#include "video/renderer.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <memory>
#include <new>

static_assert(std::endian::native == std::endian::little, "sections are stored in host order");

namespace {

constexpr u32 Tag(const char (&text)[5]) {
    return static_cast<u32>(text[0]) | static_cast<u32>(text[1]) << 8 | static_cast<u32>(text[2]) << 16 |
           static_cast<u32>(text[3]) << 24;
}

constexpr u32 kTagMemories = Tag("MEMS");
constexpr u32 kTagPalette = Tag("PALT");
constexpr u32 kTagCpu = Tag("CPU ");
constexpr u32 kTagCpuLinks = Tag("CPUX");
constexpr u32 kTagMachine = Tag("MACH");
constexpr u32 kTagSound = Tag("SOND");
constexpr u32 kTagBackup = Tag("BKUP");
constexpr u32 kTagAfterBackup = Tag("XTRA");
constexpr u32 kTagBackupMemory = Tag("BKMM");
constexpr u32 kTagPicture = Tag("FRAM");

constexpr u32 kPictureBytes = kScreenWidth * kScreenHeight * 2;
// Larger than any backup chip; a bigger claim is damage, not a chip.
constexpr u32 kMaxBackupBytes = 1u << 20;

struct Span {
    u8* data;
    size_t size;
};

template <typename First, typename End> Span Between(First& first, End& end) {
    u8* begin = reinterpret_cast<u8*>(&first);
    return {begin, static_cast<size_t>(reinterpret_cast<u8*>(&end) - begin)};
}

// Emulated memories from EWRAM to OAM (the BIOS and cartridge images are files, not state).
Span Memories() {
    return Between(Machine.Ewram, Machine.RomImage);
}
// Host palette and BIOS latch.
Span PaletteAndLatch() {
    return Between(Machine.HostPalette, Machine.Cpu);
}
// Bus costs, scheduling counters, timers, DMA, I/O state, reference points, video.
Span MachineBlock() {
    return Between(Machine.AccessCycles, Machine.Sound);
}
// Plain emulated blocks between the backup block and the configuration.
Span AfterBackup() {
    u8* begin = reinterpret_cast<u8*>(&Machine.Backup) + sizeof(BackupState);
    return {begin, static_cast<size_t>(reinterpret_cast<u8*>(&Machine.UseExternalBIOS) - begin)};
}

// The CPU's two links, as numbers: which SPSR is current and which executor runs.
struct CpuLinks {
    u32 SpsrSlot;
    u32 Executor; // 1 ARM, 2 THUMB
};

constexpr u32 CpuState::*kSpsrSlots[6] = {&CpuState::SpsrNone, &CpuState::SpsrFiq, &CpuState::SpsrSvc,
                                          &CpuState::SpsrAbt,  &CpuState::SpsrIrq, &CpuState::SpsrUnd};

CpuLinks LinksOf(const CpuState& cpu) {
    CpuLinks links{0, cpu.Executor == StepThumb ? 2u : 1u};
    for (u32 slot = 0; slot < 6; ++slot) {
        if (cpu.CurrentSpsr == &(Machine.Cpu.*kSpsrSlots[slot])) {
            links.SpsrSlot = slot;
        }
    }
    return links;
}

void Put(std::vector<u8>& out, u32 tag, const void* data, size_t size) {
    for (u32 value : {tag, static_cast<u32>(size)}) {
        for (u32 i = 0; i < 4; ++i) {
            out.push_back(static_cast<u8>(value >> (8 * i)));
        }
    }
    const u8* bytes = static_cast<const u8*>(data);
    out.insert(out.end(), bytes, bytes + size);
}

// Walks the sections in their fixed order.
class SectionReader {
public:
    SectionReader(const u8* data, size_t size) : next(data), left(size) {}

    // The bytes of the next section if it has this tag; sets the refusal otherwise. A wanted
    // size of 0 takes any size (the caller checks it).
    const u8* Take(u32 tag, size_t wanted, size_t& got) {
        if (refusal != SnapshotCheck::kRestored) {
            return nullptr;
        }
        if (left < 8) {
            refusal = SnapshotCheck::kDamaged;
            return nullptr;
        }
        u32 header[2];
        std::memcpy(header, next, 8);
        if (header[0] != tag) {
            refusal = SnapshotCheck::kOtherLayout;
            return nullptr;
        }
        got = header[1];
        if (got > left - 8) {
            refusal = SnapshotCheck::kDamaged;
            return nullptr;
        }
        if (wanted != 0 && got != wanted) {
            refusal = SnapshotCheck::kOtherLayout;
            return nullptr;
        }
        const u8* bytes = next + 8;
        next += 8 + got;
        left -= 8 + got;
        return bytes;
    }
    template <typename T> bool TakeInto(u32 tag, T& out) {
        size_t got = 0;
        const u8* bytes = Take(tag, sizeof(T), got);
        if (bytes) {
            std::memcpy(static_cast<void*>(&out), bytes, sizeof(T));
        }
        return bytes != nullptr;
    }
    const u8* TakeSpan(u32 tag, Span span) {
        size_t got = 0;
        // A run that is empty in this build must be empty in the file too.
        const u8* bytes = Take(tag, span.size, got);
        if (bytes && span.size == 0 && got != 0) {
            refusal = SnapshotCheck::kOtherLayout;
        }
        return refusal == SnapshotCheck::kRestored ? bytes : nullptr;
    }
    // Bytes after the last section are damage too.
    SnapshotCheck Refusal() const {
        return refusal != SnapshotCheck::kRestored || left == 0 ? refusal : SnapshotCheck::kDamaged;
    }

private:
    const u8* next;
    size_t left;
    SnapshotCheck refusal = SnapshotCheck::kRestored;
};

bool SoundPlausible(const SoundState& s) {
    auto fifoOk = [](const DirectSoundFifo& f) {
        return f.ReadIndex < 32 && f.WriteIndex < 32 && f.RecordCount < kFifoRecordSize;
    };
    auto squareOk = [](const SquareChannel& c) { return (c.Duty & 0x3F) == 0 && c.SweepShift < 8; };
    u8 shift = s.Wave.VolumeShift;
    bool waveOk = s.Wave.PlayBank < 2 && s.Wave.CpuBank < 2 &&
                  (shift == 0 || shift == 1 || shift == 2 || shift == 9 || shift == kWaveVolume75);
    return fifoOk(s.FifoA) && fifoOk(s.FifoB) && squareOk(s.Square1) && squareOk(s.Square2) && waveOk &&
           s.Noise.Ratio < 8 && s.Noise.ClockShift < 16;
}

bool PortPlausible(const CartridgePortState& port) {
    const RtcState& rtc = port.Rtc;
    return rtc.Phase <= 3 && rtc.BitIndex < 8 && rtc.ByteCount <= sizeof(rtc.Bytes) &&
           rtc.ByteIndex < sizeof(rtc.Bytes);
}

bool BackupPlausible(const BackupState& b, size_t memoryBytes) {
    if (memoryBytes != b.BackupBufferSize || memoryBytes > kMaxBackupBytes ||
        memoryBytes < SaveDataSize(b.SaveMethod) || !PortPlausible(b.Port)) {
        return false;
    }
    const FlashState& f = b.Flash;
    if (f.FlashPageBytesLeft > 128 || (f.FlashBankOffset != 0 && f.FlashBankOffset != 0x10000) ||
        static_cast<u64>(f.FlashBankOffset) + 0x10000 > std::max<size_t>(memoryBytes, 0x10000)) {
        return false;
    }
    if (b.SaveMethod != kSaveEeprom4K && b.SaveMethod != kSaveEeprom64K) {
        return true;
    }
    const EepromState& e = b.Eeprom;
    constexpr u32 kWriteData = 4;
    return static_cast<u64>(e.EepromBlockOffset) + 8 <= memoryBytes && e.EepromReadIndex < 64 &&
           (e.EepromPhase != kWriteData || e.EepromBitCount < 64);
}

bool CpuPlausible(const CpuState& cpu, const CpuLinks& links) {
    bool thumb = (cpu.Cpsr & 0x20) != 0;
    return links.SpsrSlot < 6 && links.Executor == (thumb ? 2u : 1u) && cpu.PrefetchIndex < 2;
}

bool VideoPlausible(const u8* machineBlock) {
    VideoState video;
    size_t offset = reinterpret_cast<u8*>(&Machine.Video) - MachineBlock().data;
    std::memcpy(static_cast<void*>(&video), machineBlock + offset, sizeof(video));
    return video.Eva <= 16 && video.Evb <= 16 && video.Evy <= 16;
}

} // namespace

std::vector<u8> SnapshotMachine() {
    std::vector<u8> out;
    Span memories = Memories();
    out.reserve(memories.size + 2 * sizeof(SoundState) + Machine.Backup.BackupBufferSize + kPictureBytes);
    Put(out, kTagMemories, memories.data, memories.size);
    Span palette = PaletteAndLatch();
    Put(out, kTagPalette, palette.data, palette.size);

    CpuState cpu = Machine.Cpu;
    CpuLinks links = LinksOf(Machine.Cpu);
    cpu.CurrentSpsr = nullptr;
    cpu.Executor = nullptr;
    Put(out, kTagCpu, &cpu, sizeof(cpu));
    Put(out, kTagCpuLinks, &links, sizeof(links));

    Span machine = MachineBlock();
    Put(out, kTagMachine, machine.data, machine.size);

    auto sound = std::make_unique<SoundState>(Machine.Sound);
    sound->SamplesPerFrame = nullptr;
    sound->LeftMix = sound->RightMix = nullptr;
    Put(out, kTagSound, sound.get(), sizeof(SoundState));

    BackupState backup = Machine.Backup;
    backup.BackupBuffer = nullptr;
    if (!Machine.Backup.BackupBuffer) {
        backup.BackupBufferSize = 0;
    }
    Put(out, kTagBackup, &backup, sizeof(backup));
    Span after = AfterBackup();
    Put(out, kTagAfterBackup, after.data, after.size);
    Put(out, kTagBackupMemory, Machine.Backup.BackupBuffer, backup.BackupBufferSize);

    static const u16 kBlackPicture[kScreenWidth * kScreenHeight] = {};
    Put(out, kTagPicture, Machine.FrameBuffer ? Machine.FrameBuffer : kBlackPicture, kPictureBytes);
    return out;
}

SnapshotCheck RestoreMachine(const u8* data, size_t size) {
    SectionReader reader(data, size);
    const u8* memories = reader.TakeSpan(kTagMemories, Memories());
    const u8* palette = reader.TakeSpan(kTagPalette, PaletteAndLatch());
    CpuState cpu;
    CpuLinks links{};
    reader.TakeInto(kTagCpu, cpu);
    reader.TakeInto(kTagCpuLinks, links);
    const u8* machine = reader.TakeSpan(kTagMachine, MachineBlock());
    auto sound = std::make_unique<SoundState>();
    reader.TakeInto(kTagSound, *sound);
    BackupState backup;
    reader.TakeInto(kTagBackup, backup);
    const u8* after = reader.TakeSpan(kTagAfterBackup, AfterBackup());
    size_t backupBytes = 0;
    const u8* backupMemory = reader.Take(kTagBackupMemory, 0, backupBytes);
    size_t pictureBytes = 0;
    const u8* picture = reader.Take(kTagPicture, kPictureBytes, pictureBytes);
    if (reader.Refusal() != SnapshotCheck::kRestored) {
        return reader.Refusal();
    }
    if (!CpuPlausible(cpu, links) || !SoundPlausible(*sound) || !BackupPlausible(backup, backupBytes) ||
        !VideoPlausible(machine)) {
        return SnapshotCheck::kDamaged;
    }
    u8* buffer = nullptr;
    if (backupBytes != 0) {
        buffer = new (std::nothrow) u8[backupBytes];
        if (!buffer) {
            return SnapshotCheck::kNoMemory;
        }
        std::memcpy(buffer, backupMemory, backupBytes);
    }

    // Nothing below can fail.
    auto copyInto = [](Span span, const u8* bytes) { std::memcpy(span.data, bytes, span.size); };
    copyInto(Memories(), memories);
    copyInto(PaletteAndLatch(), palette);
    copyInto(MachineBlock(), machine);
    copyInto(AfterBackup(), after);
    CountReplacedMemories();

    cpu.CurrentSpsr = &(Machine.Cpu.*kSpsrSlots[links.SpsrSlot]);
    cpu.Executor = links.Executor == 2 ? StepThumb : StepArm;
    Machine.Cpu = cpu;

    SoundState& liveSound = Machine.Sound;
    sound->SamplesPerFrame = liveSound.SamplesPerFrame;
    sound->LeftMix = liveSound.LeftMix;
    sound->RightMix = liveSound.RightMix;
    liveSound = *sound;

    BackupState& live = Machine.Backup;
    bool changed = live.BackupBufferSize != backupBytes ||
                   (backupBytes != 0 && std::memcmp(live.BackupBuffer, buffer, backupBytes) != 0);
    // What the save and clock files on disk are, and what the player answered at start-up, is
    // this run's knowledge, not the state's; changed contents are written like a game's stores.
    backup.KeepSaveData = live.KeepSaveData;
    backup.BlankAfterSwitch = live.BlankAfterSwitch;
    backup.MethodAnswered = live.MethodAnswered;
    backup.OnDisk = live.OnDisk;
    backup.SaveDirty = live.SaveDirty || changed;
    backup.GameWroteBackup = live.GameWroteBackup || changed;
    RtcState& clock = backup.Port.Rtc;
    clock.ClockChanged = live.Port.Rtc.ClockChanged || clock.ClockOffset != live.Port.Rtc.ClockOffset;
    backup.BackupBuffer = buffer;
    delete[] live.BackupBuffer;
    live = backup;

    if (Machine.FrameBuffer) {
        std::memcpy(Machine.FrameBuffer, picture, kPictureBytes);
    }
    InstallRegion13Read();
    InstallCartridgePortReads();
    UpdateLayerPriorities();
    UpdateFirstTargets();
    return SnapshotCheck::kRestored;
}
