// The libretro API over the machine: the game starts through the emulator's own start-up (from
// the bytes the frontend passes, with the built-in BIOS or one from the system folder), each
// retro_run is one RunFrame with the joypad set before it (the picture and its 735 sound samples
// leave through the host routines), and states are the emulator's state format in fixed-size
// buffers.
#include "audio/sound.h"
#include "bus/io_memory.h"
#include "cheats/cheat_engine.h"
#include "core/file_access.h"
#include "core/frame.h"
#include "core/image_source.h"
#include "core/machine_state.h"
#include "core/startup.h"
#include "host_common/fixed_settings.h"
#include "host_common/game_session.h"
#include "host_common/save_state.h"

#include "built_in_bios.h"
#include "core_host.h"
#include "core_options.h"
#include "frontend_link.h"
#include "memory_maps.h"
#include "save_files.h"
#include "save_memory.h"

#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#if defined(_WIN32)
#define PALIMAR_EXPORT extern "C" __declspec(dllexport)
#else
#define PALIMAR_EXPORT extern "C" __attribute__((visibility("default")))
#endif

namespace {

// The game has no file of the core's own: a path without a '.' names no save or clock file, so
// the frontend's .srm and .rtc are the only saves.
constexpr const char* kGameName = "libretro game";
constexpr u16 kKeyInputBits = 0x03FF;
constexpr u32 kKeyInput = 0x130;
constexpr double kFramesPerSecond = 60.0;

// The joypad in KEYINPUT bit order: A B Select Start Right Left Up Down R L.
constexpr unsigned kJoypadOfKey[10] = {
    RETRO_DEVICE_ID_JOYPAD_A,     RETRO_DEVICE_ID_JOYPAD_B,     RETRO_DEVICE_ID_JOYPAD_SELECT,
    RETRO_DEVICE_ID_JOYPAD_START, RETRO_DEVICE_ID_JOYPAD_RIGHT, RETRO_DEVICE_ID_JOYPAD_LEFT,
    RETRO_DEVICE_ID_JOYPAD_UP,    RETRO_DEVICE_ID_JOYPAD_DOWN,  RETRO_DEVICE_ID_JOYPAD_R,
    RETRO_DEVICE_ID_JOYPAD_L,
};
constexpr const char* kKeyNames[10] = {"A", "B", "Select", "Start", "Right", "Left", "Up", "Down", "R", "L"};

CoreSettings settings;
std::vector<u8> imageForStartUp;
bool gameLoaded = false;
size_t stateSize = 0;

ImageUnpack ImageFromFrontend(const std::string&, std::vector<u8>& image) {
    image.swap(imageForStartUp);
    imageForStartUp.clear();
    return ImageUnpack::kUnpacked;
}

// The system folder's BIOS under the chosen name, or empty for the built-in one.
std::string SystemFolderBios() {
    const char* folder = nullptr;
    if (settings.biosName.empty() ||
        !frontend::Environment(RETRO_ENVIRONMENT_GET_SYSTEM_DIRECTORY, &folder) || !folder || !*folder) {
        return {};
    }
    std::filesystem::path path = PathFromUtf8(folder) / PathFromUtf8(settings.biosName);
    std::error_code error;
    return std::filesystem::exists(path, error) ? Utf8FromPath(path) : std::string();
}

// StartGame's configuration: the core options in place of the emulator's settings.
void ApplySettings() {
    ApplyFixedSettings();
    Machine.UseExternalBIOS = 1;
    Machine.BootFromBIOS = settings.bootBios ? 1 : 0;
    Machine.ConfiguredSaveMethod = settings.saveMethod;
    Machine.FlashIdSetting = settings.flashId;
    Machine.ScanSaveLib = 1;
    Machine.DisableIdleSkip = !settings.idleSkip;
    std::string bios = SystemFolderBios();
    SetBiosInMemory(bios.empty() ? kBuiltInBios : nullptr);
    if (!bios.empty()) {
        Machine.BiosFilePath = bios;
        frontend::Log(RETRO_LOG_INFO, "BIOS from the system folder: %s", bios.c_str());
    }
}

void TellStartUpFailure(u32 code) {
    std::string text;
    switch (code) {
    case kErrorImageTooLarge:
        text = "The game is larger than 32 MB and cannot be loaded.";
        break;
    case kErrorImageUnreadable:
        text = "The game is empty and cannot be loaded.";
        break;
    case kErrorNoMemory:
        text = "There is not enough memory for the game.";
        break;
    case kErrorBios:
        text = "The BIOS " + Machine.BiosFilePath +
               " cannot be read: it must be a 16384-byte BIOS image. Remove it or choose the built-in BIOS.";
        break;
    default:
        text = "The game could not be started (error " + std::to_string(code) + ").";
        break;
    }
    frontend::Tell(RETRO_LOG_ERROR, text.c_str());
}

// The frontend's cheats; the engine forgets them with the image, so every start takes them again.
CheatList frontendCheats;

void ApplyFrontendCheats() {
    if (!gameLoaded) {
        return;
    }
    SetCheats(frontendCheats);
    frontend::Log(RETRO_LOG_INFO, "Cheats on: %u", ActiveCheatCount());
}

// Starts the game in imageForStartUp; the save region keeps the frontend's data on a restart.
bool StartFromImage(bool restart) {
    SetImageUnpacker(ImageFromFrontend);
    u32 code = StartGame(kGameName, ApplySettings);
    SetImageUnpacker(nullptr);
    imageForStartUp.clear();
    if (code != 0) {
        TellStartUpFailure(code);
        save_memory::Detach();
        gameLoaded = false;
        return false;
    }
    save_files::ApplyRecordedType();
    save_memory::Attach(restart, save_files::FrontendSaveSize());
    stateSize = PaddedStateSize();
    DescribeMemoryMaps();
    gameLoaded = true;
    ApplyFrontendCheats();
    return true;
}

void DescribeInputs() {
    static retro_input_descriptor descriptors[11];
    for (unsigned key = 0; key < 10; ++key) {
        descriptors[key] = {0, RETRO_DEVICE_JOYPAD, 0, kJoypadOfKey[key], kKeyNames[key]};
    }
    descriptors[10] = {};
    frontend::Environment(RETRO_ENVIRONMENT_SET_INPUT_DESCRIPTORS, descriptors);
}

// A pressed key is a 0 bit.
void SetKeypad() {
    u16 keys = kKeyInputBits;
    if (frontend::callbacks.inputState) {
        for (unsigned key = 0; key < 10; ++key) {
            if (frontend::callbacks.inputState(0, RETRO_DEVICE_JOYPAD, 0, kJoypadOfKey[key])) {
                keys = static_cast<u16>(keys & ~(1u << key));
            }
        }
    }
    io::Store16(kKeyInput, keys);
}

void ChoosePixelFormat() {
    retro_pixel_format format = RETRO_PIXEL_FORMAT_RGB565;
    bool xrgb = !frontend::Environment(RETRO_ENVIRONMENT_SET_PIXEL_FORMAT, &format);
    if (xrgb) {
        format = RETRO_PIXEL_FORMAT_XRGB8888;
        frontend::Environment(RETRO_ENVIRONMENT_SET_PIXEL_FORMAT, &format);
    }
    core_host::SendPictureAsXrgb(xrgb);
}

} // namespace

PALIMAR_EXPORT unsigned retro_api_version() {
    return RETRO_API_VERSION;
}

PALIMAR_EXPORT void retro_set_environment(retro_environment_t environment) {
    frontend::callbacks.environment = environment;
    retro_log_callback log{};
    frontend::callbacks.log =
        frontend::Environment(RETRO_ENVIRONMENT_GET_LOG_INTERFACE, &log) ? log.log : nullptr;
    bool noGame = false;
    frontend::Environment(RETRO_ENVIRONMENT_SET_SUPPORT_NO_GAME, &noGame);
    RegisterCoreOptions();
}

PALIMAR_EXPORT void retro_set_video_refresh(retro_video_refresh_t video) {
    frontend::callbacks.video = video;
}
PALIMAR_EXPORT void retro_set_audio_sample(retro_audio_sample_t) {}
PALIMAR_EXPORT void retro_set_audio_sample_batch(retro_audio_sample_batch_t batch) {
    frontend::callbacks.audioBatch = batch;
}
PALIMAR_EXPORT void retro_set_input_poll(retro_input_poll_t poll) {
    frontend::callbacks.inputPoll = poll;
}
PALIMAR_EXPORT void retro_set_input_state(retro_input_state_t state) {
    frontend::callbacks.inputState = state;
}

PALIMAR_EXPORT void retro_init() {}

PALIMAR_EXPORT void retro_deinit() {
    if (gameLoaded) {
        StopGame();
        save_memory::Detach();
        gameLoaded = false;
    }
}

PALIMAR_EXPORT void retro_get_system_info(retro_system_info* info) {
    *info = {};
    info->library_name = "Palimar";
    info->library_version = PALIMAR_VERSION;
    info->valid_extensions = "gba|agb|bin";
    info->need_fullpath = false;
    info->block_extract = false;
}

PALIMAR_EXPORT void retro_get_system_av_info(retro_system_av_info* info) {
    *info = {};
    info->geometry = {kScreenWidth, kScreenHeight, kScreenWidth, kScreenHeight, 3.0f / 2.0f};
    // One retro_run is one frame and its samples: 735 at 44100 Hz is exactly a sixtieth of a second.
    info->timing = {kFramesPerSecond, static_cast<double>(kHostSampleRate)};
}

PALIMAR_EXPORT void retro_set_controller_port_device(unsigned, unsigned) {}

PALIMAR_EXPORT bool retro_load_game(const retro_game_info* game) {
    if (gameLoaded) {
        retro_deinit();
    }
    if (!game || !game->data || game->size == 0) {
        frontend::Tell(RETRO_LOG_ERROR, "The game is empty and cannot be loaded.");
        return false;
    }
    if (game->size > kMaxRomSize) {
        TellStartUpFailure(kErrorImageTooLarge);
        return false;
    }
    ChoosePixelFormat();
    settings = ReadCoreOptions();
    save_files::Locate(*game);
    const u8* bytes = static_cast<const u8*>(game->data);
    imageForStartUp.assign(bytes, bytes + game->size);
    if (!StartFromImage(false)) {
        return false;
    }
    DescribeInputs();
    bool achievements = true;
    frontend::Environment(RETRO_ENVIRONMENT_SET_SUPPORT_ACHIEVEMENTS, &achievements);
    return true;
}

PALIMAR_EXPORT bool retro_load_game_special(unsigned, const retro_game_info*, size_t) {
    return false;
}

PALIMAR_EXPORT void retro_unload_game() {
    retro_deinit();
}

// A restart with the options as they are now, keeping the save as the frontend holds it.
PALIMAR_EXPORT void retro_reset() {
    if (!gameLoaded) {
        return;
    }
    imageForStartUp.assign(Machine.RomImage, Machine.RomImage + Machine.RomFileSize);
    settings = ReadCoreOptions();
    StartFromImage(true);
}

PALIMAR_EXPORT void retro_run() {
    if (!gameLoaded) {
        return;
    }
    if (CoreOptionsChanged()) {
        settings = ReadCoreOptions();
        Machine.DisableIdleSkip = !settings.idleSkip;
    }
    if (frontend::callbacks.inputPoll) {
        frontend::callbacks.inputPoll();
    }
    SetKeypad();
    save_memory::TakeFrontendChanges();
    RunFrame(1);
    save_memory::ShowMachineContents();
    save_files::RecordSettledType();
}

PALIMAR_EXPORT size_t retro_serialize_size() {
    return gameLoaded ? stateSize : 0;
}

PALIMAR_EXPORT bool retro_serialize(void* data, size_t size) {
    return gameLoaded && size >= stateSize && EncodePaddedState(static_cast<u8*>(data), size);
}

PALIMAR_EXPORT bool retro_unserialize(const void* data, size_t size) {
    if (!gameLoaded) {
        return false;
    }
    StateResult result = DecodePaddedState(static_cast<const u8*>(data), size);
    if (result != StateResult::kLoaded) {
        frontend::Log(RETRO_LOG_WARN, "State refused: %s", StateResultName(result));
        return false;
    }
    save_memory::ShowMachineContents();
    return true;
}

// The frontend's cheats, by its index, through the emulator's cheat engine (formats detected).
PALIMAR_EXPORT void retro_cheat_reset() {
    frontendCheats.clear();
    ClearCheats();
}

PALIMAR_EXPORT void retro_cheat_set(unsigned index, bool enabled, const char* code) {
    constexpr unsigned kMostCheats = 4096; // a bound on what a frontend's index may make us hold
    if (index >= kMostCheats) {
        return;
    }
    if (frontendCheats.size() <= index) {
        frontendCheats.resize(index + 1);
    }
    frontendCheats[index] = {"", code ? code : "", enabled && code, CheatFormat::kAuto};
    ApplyFrontendCheats();
}

PALIMAR_EXPORT unsigned retro_get_region() {
    return RETRO_REGION_NTSC;
}

PALIMAR_EXPORT void* retro_get_memory_data(unsigned id) {
    if (!gameLoaded) {
        return nullptr;
    }
    switch (id) {
    case RETRO_MEMORY_SYSTEM_RAM:
        return Machine.Ewram;
    case RETRO_MEMORY_VIDEO_RAM:
        return Machine.Vram;
    default:
        return save_memory::Data(id);
    }
}

PALIMAR_EXPORT size_t retro_get_memory_size(unsigned id) {
    if (!gameLoaded) {
        return 0;
    }
    switch (id) {
    case RETRO_MEMORY_SYSTEM_RAM:
        return kEwramSize;
    case RETRO_MEMORY_VIDEO_RAM:
        return kVramSize;
    default:
        return save_memory::Size(id);
    }
}
