// The tests' frontend. The callbacks are plain functions, so one frontend is active at a time.
#include "core_frontend.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>

#if defined(_WIN32)
#include <windows.h>
#else
#include <dlfcn.h>
#endif

namespace {

// Points at the one live frontend; the static callbacks given to the core reach its fields through
// this, and do nothing while it is null.
CoreFrontend* active = nullptr;

void* OpenLibrary(const std::string& path) {
#if defined(_WIN32)
    return reinterpret_cast<void*>(LoadLibraryA(path.c_str()));
#else
    // RTLD_NOW resolves every symbol of the core at load, so a missing dependency fails here;
    // RTLD_LOCAL keeps its symbols from serving later loads.
    return dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
#endif
}

void* Symbol(void* library, const char* name) {
#if defined(_WIN32)
    return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(library), name));
#else
    return dlsym(library, name);
#endif
}

void CloseLibrary(void* library) {
#if defined(_WIN32)
    FreeLibrary(static_cast<HMODULE>(library));
#else
    dlclose(library);
#endif
}

// Looks up one exported function by its libretro name and stores it with the member's own function
// type; a missing export throws, which stops the constructor.
template <typename F> void Bind(void* library, F& function, const char* name) {
    function = reinterpret_cast<F>(Symbol(library, name));
    if (!function) {
        throw std::runtime_error(std::string("the core has no ") + name);
    }
}

std::string Text(const char* text) {
    // Core-supplied descriptions and labels may be null; they become empty strings so the option
    // maps never hold a null.
    return text ? text : "";
}

} // namespace

std::string CoreLibraryPath() {
    return PALIMAR_LIBRETRO_CORE;
}

CoreFrontend::CoreFrontend() : CoreFrontend(Settings()) {}

// Binds all the exports first, so the core is never told about callbacks while some entry point is
// still unbound.
CoreFrontend::CoreFrontend(Settings settings) : settings_(std::move(settings)) {
    library_ = OpenLibrary(CoreLibraryPath());
    if (!library_) {
        throw std::runtime_error("cannot load " + CoreLibraryPath());
    }
    Bind(library_, api.apiVersion, "retro_api_version");
    Bind(library_, api.setEnvironment, "retro_set_environment");
    Bind(library_, api.setVideo, "retro_set_video_refresh");
    Bind(library_, api.setAudio, "retro_set_audio_sample");
    Bind(library_, api.setAudioBatch, "retro_set_audio_sample_batch");
    Bind(library_, api.setInputPoll, "retro_set_input_poll");
    Bind(library_, api.setInputState, "retro_set_input_state");
    Bind(library_, api.init, "retro_init");
    Bind(library_, api.deinit, "retro_deinit");
    Bind(library_, api.getSystemInfo, "retro_get_system_info");
    Bind(library_, api.getAvInfo, "retro_get_system_av_info");
    Bind(library_, api.loadGame, "retro_load_game");
    Bind(library_, api.unloadGame, "retro_unload_game");
    Bind(library_, api.run, "retro_run");
    Bind(library_, api.reset, "retro_reset");
    Bind(library_, api.serializeSize, "retro_serialize_size");
    Bind(library_, api.serialize, "retro_serialize");
    Bind(library_, api.unserialize, "retro_unserialize");
    Bind(library_, api.memoryData, "retro_get_memory_data");
    Bind(library_, api.memorySize, "retro_get_memory_size");
    Bind(library_, api.cheatReset, "retro_cheat_reset");
    Bind(library_, api.cheatSet, "retro_cheat_set");
    // Set before the first callback is given, because the core may call the environment inside
    // retro_set_environment or retro_init, and those calls must reach this object.
    active = this;
    // The order RetroArch uses.
    api.setEnvironment(Environment);
    api.setVideo(Video);
    api.setAudio(AudioSample);
    api.setAudioBatch(AudioBatch);
    api.setInputPoll(InputPoll);
    api.setInputState(InputState);
    api.init();
}

// Unloads before retro_deinit, as libretro requires, and clears the active pointer before the
// library goes away.
CoreFrontend::~CoreFrontend() {
    UnloadGame();
    api.deinit();
    active = nullptr;
    CloseLibrary(library_);
}

bool CoreFrontend::LoadGame(const std::vector<u8>& image, const std::string& path) {
    UnloadGame();
    // The fields are path, data, size and meta; an empty image passes a null data pointer. The
    // path's buffer only needs to live through this call.
    retro_game_info game{path.c_str(), image.empty() ? nullptr : image.data(), image.size(), nullptr};
    loaded_ = api.loadGame(&game);
    return loaded_;
}

bool CoreFrontend::LoadGameFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    // A file that cannot be opened gives an empty vector, which is passed on like any other image.
    std::vector<u8> image((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    return LoadGame(image, path);
}

void CoreFrontend::UnloadGame() {
    if (loaded_) {
        api.unloadGame();
        loaded_ = false;
    }
}

void CoreFrontend::RunFrame(u32 heldButtons) {
    held_ = heldButtons;
    size_t before = sound.size();
    api.run();
    // The sound vector holds interleaved left and right values, so the growth is halved: 1,600 new
    // values from one run record 800 samples.
    samplesPerRun.push_back((sound.size() - before) / 2);
}

void CoreFrontend::RunFrames(u32 count, u32 heldButtons) {
    for (u32 i = 0; i < count; ++i) {
        RunFrame(heldButtons);
    }
}

std::vector<u8> CoreFrontend::Serialize() {
    std::vector<u8> state(api.serializeSize());
    // A size of zero means the core has nothing to save; a failed retro_serialize also gives an
    // empty vector rather than a partly filled one.
    if (state.empty() || !api.serialize(state.data(), state.size())) {
        return {};
    }
    return state;
}

bool CoreFrontend::Unserialize(const std::vector<u8>& state) {
    return api.unserialize(state.data(), state.size());
}

std::vector<u8> CoreFrontend::Memory(unsigned id) {
    const u8* data = static_cast<const u8*>(api.memoryData(id));
    size_t size = api.memorySize(id);
    // Copies the region, so later frames do not change the returned vector.
    return data ? std::vector<u8>(data, data + size) : std::vector<u8>();
}

void CoreFrontend::LoadIntoMemory(unsigned id, const std::vector<u8>& file) {
    u8* data = static_cast<u8*>(api.memoryData(id));
    size_t size = api.memorySize(id);
    if (data) {
        // Copies only as far as both sizes allow: a longer file is cut to the region, and with a
        // shorter one the rest of the region keeps what it held.
        std::memcpy(data, file.data(), std::min(size, file.size()));
    }
}

void CoreFrontend::SetOption(const std::string& key, const std::string& value) {
    // The changed flag is reported once, at the core's next GET_VARIABLE_UPDATE.
    settings_.options[key] = value;
    optionsChanged_ = true;
}

u64 CoreFrontend::FrameHash() const {
    // This is the FNV-1a 64 offset basis; each pixel is fed low byte first, then high byte, and
    // each byte is xored in and multiplied by the FNV prime.
    u64 hash = 0xcbf29ce484222325ull;
    for (u16 pixel : frame565) {
        for (u8 byte : {static_cast<u8>(pixel), static_cast<u8>(pixel >> 8)}) {
            hash = (hash ^ byte) * 0x100000001b3ull;
        }
    }
    return hash;
}

bool CoreFrontend::Environment(unsigned command, void* data) {
    // Unknown commands and calls with no active frontend both answer false.
    return active && active->HandleEnvironment(command, data);
}

void CoreFrontend::TakeOptions(const retro_core_options_v2_intl& intl) {
    optionsShown.clear();
    categoriesShown.clear();
    // The local texts where they are given, the English ones elsewhere, as RetroArch shows them.
    for (const retro_core_options_v2* options : {intl.us, intl.local}) {
        if (!options) {
            continue;
        }
        // Both arrays end at an entry whose key is null.
        for (const retro_core_option_v2_category* c = options->categories; c && c->key; ++c) {
            categoriesShown[c->key] = Text(c->desc);
        }
        for (const retro_core_option_v2_definition* d = options->definitions; d && d->key; ++d) {
            OptionInfo& info = optionsShown[d->key];
            if (options == intl.us) {
                info.category = Text(d->category_key);
                info.defaultValue = Text(d->default_value);
            }
            info.desc = Text(d->desc);
            for (const retro_core_option_value* v = d->values; v->value; ++v) {
                info.labels[v->value] = Text(v->label);
            }
        }
    }
}

bool CoreFrontend::HandleEnvironment(unsigned command, void* data) {
    switch (command) {
    case RETRO_ENVIRONMENT_GET_LOG_INTERFACE:
        static_cast<retro_log_callback*>(data)->log = Log;
        return true;
    case RETRO_ENVIRONMENT_GET_CORE_OPTIONS_VERSION:
        *static_cast<unsigned*>(data) = settings_.optionsVersion;
        return true;
    case RETRO_ENVIRONMENT_GET_LANGUAGE:
        *static_cast<unsigned*>(data) = settings_.language;
        return true;
    case RETRO_ENVIRONMENT_SET_CORE_OPTIONS_V2_INTL:
        // Refusing lets a core that checks the result fall back to older option calls when the
        // tests ask for a version below 2.
        if (settings_.optionsVersion < 2) {
            return false;
        }
        TakeOptions(*static_cast<const retro_core_options_v2_intl*>(data));
        return true;
    case RETRO_ENVIRONMENT_SET_VARIABLES:
        // The list ends at a null key; each entry is kept as the text key=value.
        for (const retro_variable* v = static_cast<const retro_variable*>(data); v->key; ++v) {
            plainVariables.push_back(std::string(v->key) + "=" + v->value);
        }
        return true;
    case RETRO_ENVIRONMENT_GET_VARIABLE: {
        auto* variable = static_cast<retro_variable*>(data);
        // A chosen value wins over the default; the pointer handed out points into the settings
        // map's string, so it stays valid until that key is set again.
        auto chosen = settings_.options.find(variable->key);
        if (chosen != settings_.options.end()) {
            variable->value = chosen->second.c_str();
            return true;
        }
        auto shown = optionsShown.find(variable->key);
        // A key neither chosen nor declared gets null and a false answer.
        variable->value = shown != optionsShown.end() ? shown->second.defaultValue.c_str() : nullptr;
        return variable->value != nullptr;
    }
    case RETRO_ENVIRONMENT_GET_VARIABLE_UPDATE:
        *static_cast<bool*>(data) = optionsChanged_;
        // Cleared as it is read, so each batch of SetOption calls is reported to the core once.
        optionsChanged_ = false;
        return true;
    // An empty folder is reported as null, which tells the core that none is set.
    case RETRO_ENVIRONMENT_GET_SYSTEM_DIRECTORY:
        *static_cast<const char**>(data) =
            settings_.systemFolder.empty() ? nullptr : settings_.systemFolder.c_str();
        return true;
    case RETRO_ENVIRONMENT_GET_SAVE_DIRECTORY:
        *static_cast<const char**>(data) =
            settings_.saveFolder.empty() ? nullptr : settings_.saveFolder.c_str();
        return true;
    case RETRO_ENVIRONMENT_SET_PIXEL_FORMAT: {
        auto format = *static_cast<const retro_pixel_format*>(data);
        // With acceptRgb565 off, the request is refused and the previous format stays in effect.
        if (format == RETRO_PIXEL_FORMAT_RGB565 && !settings_.acceptRgb565) {
            return false;
        }
        pixelFormat = format;
        return true;
    }
    case RETRO_ENVIRONMENT_SET_MEMORY_MAPS: {
        const auto* map = static_cast<const retro_memory_map*>(data);
        // Copies the descriptors; their ptr fields still point into the core's own memory, which
        // is how the tests read it live.
        memoryMaps.assign(map->descriptors, map->descriptors + map->num_descriptors);
        return true;
    }
    case RETRO_ENVIRONMENT_SET_INPUT_DESCRIPTORS:
        inputs.clear();
        // Each call replaces the whole list; the array ends at an entry with a null description.
        for (const auto* d = static_cast<const retro_input_descriptor*>(data); d->description; ++d) {
            inputs.push_back(*d);
        }
        return true;
    case RETRO_ENVIRONMENT_SET_MESSAGE:
        // The message text is copied into a string, so the core's buffer need not outlive the
        // call.
        messages.push_back(static_cast<const retro_message*>(data)->msg);
        return true;
    case RETRO_ENVIRONMENT_SET_SUPPORT_ACHIEVEMENTS:
        achievements = *static_cast<const bool*>(data);
        return true;
    case RETRO_ENVIRONMENT_SET_SUPPORT_NO_GAME:
        return true;
    default:
        return false;
    }
}

void CoreFrontend::Video(const void* data, unsigned width, unsigned height, size_t pitch) {
    // A null data pointer asks the frontend to show the previous picture again, so the count and
    // the buffers stay as they were.
    if (!active || !data) {
        return; // a duplicated frame
    }
    CoreFrontend& f = *active;
    ++f.framesShown;
    // frameXrgb is emptied each frame, so it only holds pixels when this frame was sent as
    // XRGB8888.
    f.frame565.assign(static_cast<size_t>(width) * height, 0);
    f.frameXrgb.clear();
    for (unsigned y = 0; y < height; ++y) {
        // Rows start pitch bytes apart, which may be more than the width's worth of pixels.
        const u8* row = static_cast<const u8*>(data) + y * pitch;
        for (unsigned x = 0; x < width; ++x) {
            u16& out = f.frame565[y * width + x];
            if (f.pixelFormat == RETRO_PIXEL_FORMAT_XRGB8888) {
                u32 pixel;
                std::memcpy(&pixel, row + 4 * x, 4);
                f.frameXrgb.push_back(pixel);
                // Keeps the top 5, 6 and 5 bits of red, green and blue: 0x00FF8040 gives 31, 32
                // and 8, which is 0xFC08.
                out = static_cast<u16>(((pixel >> 19) & 0x1F) << 11 | ((pixel >> 10) & 0x3F) << 5 |
                                       ((pixel >> 3) & 0x1F));
            } else {
                // Any 16-bit format, 0RGB1555 included, is stored as its raw bits without
                // conversion.
                std::memcpy(&out, row + 2 * x, 2);
            }
        }
    }
}

size_t CoreFrontend::AudioBatch(const i16* data, size_t frames) {
    if (active) {
        // Each frame is a stereo pair, so 2 * frames values are appended; all frames are always
        // reported as taken.
        active->sound.insert(active->sound.end(), data, data + 2 * frames);
    }
    return frames;
}

void CoreFrontend::AudioSample(i16 left, i16 right) {
    if (active) {
        active->sound.push_back(left);
        active->sound.push_back(right);
    }
}

// Nothing to poll: RunFrame stores the held buttons before retro_run starts.
void CoreFrontend::InputPoll() {}

i16 CoreFrontend::InputState(unsigned port, unsigned device, unsigned, unsigned id) {
    // Only joypad ids 0 to 15 on port 0 are answered; with held buttons 0x3FF, ids 0 through 9
    // read 1 and the rest 0.
    if (!active || port != 0 || device != RETRO_DEVICE_JOYPAD || id >= 16) {
        return 0;
    }
    return (active->held_ >> id) & 1;
}

void CoreFrontend::Log(retro_log_level, const char* format, ...) {
    // vsnprintf cuts longer lines to 2,047 characters and always ends them with a null.
    char text[2048];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(text, sizeof(text), format, arguments);
    va_end(arguments);
    if (active) {
        active->logLines.push_back(text);
    }
}
