// The emulator's options as the launcher offers them: which BIOS is used and how the game boots,
// the forced save method and the Flash part, read from and written to the shared settings store.
#pragma once

#include "core/types.h"

#include <array>
#include <cstdint>
#include <string>

class SettingsStore;

namespace front {

// The seven save-method items in the order they are written, with the codes the emulator knows.
struct SaveMethodItem {
    const char* name;
    std::uint32_t code;
};
inline constexpr std::array<SaveMethodItem, 7> kSaveMethodItems{{{"N10", 0},
                                                                 {"SRAM64K1", 16},
                                                                 {"FLASH512K1", 32},
                                                                 {"FLASH1M1", 33},
                                                                 {"EEPROM41", 48},
                                                                 {"EEPROM641", 49},
                                                                 {"N11", 128}}};

// The BIOS the emulator looks for when none is chosen, beside itself.
#ifdef _WIN32
inline constexpr const char* kDefaultBiosPath = ".\\gba.bios";
#else
inline constexpr const char* kDefaultBiosPath = "./gba.bios";
#endif

// What the option items show; the designed state until the store says otherwise.
struct LauncherOptions {
    bool useExternalBios = true;
    bool bootFromBios = true;
    std::string biosPath = kDefaultBiosPath; // UTF-8
    std::size_t saveMethod = 0;              // index into kSaveMethodItems
    std::size_t flashPart;                   // index into kFlashParts

    LauncherOptions();
};

// Takes what the store holds over options: a value that is absent, not a number, or names no
// item (an unknown save method or Flash part) leaves the option as it is.
void ReadOptions(const SettingsStore& store, LauncherOptions& options);
// Writes every option: numbers as whole numbers, the BIOS path as a text.
void WriteOptions(SettingsStore& store, const LauncherOptions& options);

// A BIOS file chosen in the dialog is meant to be used.
void ChooseBios(LauncherOptions& options, const std::string& path);
// Booting through the BIOS needs one.
inline bool BootFromBiosOffered(const LauncherOptions& options) {
    return options.useExternalBios;
}
// The greyed item that names the chosen BIOS file: "当前：<name>".
std::string BiosChoiceCaption(const std::string& biosPath);

} // namespace front
