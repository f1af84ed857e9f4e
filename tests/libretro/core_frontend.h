// A small libretro frontend of the tests' own: it loads the core from its file, answers the
// environment as a frontend would (options, folders, language, pixel format) and keeps what the
// core hands over (the last picture, the sound, memory maps, descriptors, messages).
#pragma once

#include "core/types.h"

#include <libretro.h>

#include <map>
#include <string>
#include <vector>

// The path of the built core.
std::string CoreLibraryPath();

class CoreFrontend {
public:
    struct Settings {
        std::map<std::string, std::string> options; // values the "player" chose
        std::string systemFolder;
        std::string saveFolder;
        unsigned language = RETRO_LANGUAGE_ENGLISH;
        unsigned optionsVersion = 2;
        bool acceptRgb565 = true;
    };

    CoreFrontend();
    explicit CoreFrontend(Settings settings);
    ~CoreFrontend();
    CoreFrontend(const CoreFrontend&) = delete;
    CoreFrontend& operator=(const CoreFrontend&) = delete;

    // The game's bytes, and the path the frontend names it by (its saves are named after it).
    bool LoadGame(const std::vector<u8>& image, const std::string& path = "game.gba");
    bool LoadGameFile(const std::string& path);
    void UnloadGame();
    // One retro_run with these joypad buttons (RETRO_DEVICE_ID_JOYPAD_* bits) held.
    void RunFrame(u32 heldButtons = 0);
    void RunFrames(u32 count, u32 heldButtons = 0);

    std::vector<u8> Serialize();
    bool Unserialize(const std::vector<u8>& state);
    // The region as the frontend sees it; empty when the core shows none.
    std::vector<u8> Memory(unsigned id);
    // Puts a file's bytes into the region as RetroArch loads a .srm: as far as they fit.
    void LoadIntoMemory(unsigned id, const std::vector<u8>& file);
    void SetOption(const std::string& key, const std::string& value);

    // FNV-1a 64 of the last picture as RGB 5-6-5 rows, as palimar-headless prints it.
    u64 FrameHash() const;

    // The core's exported functions.
    struct Api {
        unsigned (*apiVersion)();
        void (*setEnvironment)(retro_environment_t);
        void (*setVideo)(retro_video_refresh_t);
        void (*setAudio)(retro_audio_sample_t);
        void (*setAudioBatch)(retro_audio_sample_batch_t);
        void (*setInputPoll)(retro_input_poll_t);
        void (*setInputState)(retro_input_state_t);
        void (*init)();
        void (*deinit)();
        void (*getSystemInfo)(retro_system_info*);
        void (*getAvInfo)(retro_system_av_info*);
        bool (*loadGame)(const retro_game_info*);
        void (*unloadGame)();
        void (*run)();
        void (*reset)();
        size_t (*serializeSize)();
        bool (*serialize)(void*, size_t);
        bool (*unserialize)(const void*, size_t);
        void* (*memoryData)(unsigned);
        size_t (*memorySize)(unsigned);
        void (*cheatReset)();
        void (*cheatSet)(unsigned, bool, const char*);
    };
    Api api{};

    // What the core handed over.
    retro_pixel_format pixelFormat = RETRO_PIXEL_FORMAT_0RGB1555;
    std::vector<u16> frame565;  // the last picture in RGB 5-6-5 (converted back from XRGB8888)
    std::vector<u32> frameXrgb; // the last picture when the core sent XRGB8888
    u32 framesShown = 0;
    std::vector<i16> sound; // interleaved stereo, every frame so far
    std::vector<size_t> samplesPerRun;
    std::vector<retro_memory_descriptor> memoryMaps;
    std::vector<retro_input_descriptor> inputs;
    struct OptionInfo {
        std::string category;
        std::string desc;
        std::string defaultValue;
        std::map<std::string, std::string> labels; // value -> label (empty when none)
    };
    std::map<std::string, OptionInfo> optionsShown;     // as the player reads them
    std::map<std::string, std::string> categoriesShown; // key -> description
    std::vector<std::string> plainVariables;            // key=desc of SET_VARIABLES
    std::vector<std::string> messages;                  // on-screen messages
    std::vector<std::string> logLines;
    bool achievements = false;

private:
    static bool Environment(unsigned command, void* data);
    static void Video(const void* data, unsigned width, unsigned height, size_t pitch);
    static size_t AudioBatch(const i16* data, size_t frames);
    static void AudioSample(i16 left, i16 right);
    static void InputPoll();
    static i16 InputState(unsigned port, unsigned device, unsigned index, unsigned id);
    static void Log(retro_log_level level, const char* format, ...);
    bool HandleEnvironment(unsigned command, void* data);
    void TakeOptions(const retro_core_options_v2_intl& intl);

    Settings settings_;
    void* library_ = nullptr;
    bool loaded_ = false;
    bool optionsChanged_ = false;
    u32 held_ = 0;
};
