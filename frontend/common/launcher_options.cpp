// The launcher's options and the shared settings store.
#include "launcher_options.h"

#include "backup/flash_parts.h"
#include "front_texts.h"
#include "host_common/settings_names.h"
#include "host_common/settings_store.h"

namespace front {
namespace {

#ifdef _WIN32
// These are the separators BiosChoiceCaption searches for the start of the file name.
constexpr const char* kPathSeparators = "/\\";
#else
constexpr const char* kPathSeparators = "/";
#endif

// Returns the index of the first Flash part whose maker and device combine into kDefaultFlashId.
// It falls back to 0 when none matches.
std::size_t DefaultFlashPart() {
    for (std::size_t i = 0; i < std::size(kFlashParts); ++i) {
        if (FlashIdWord(kFlashParts[i].maker, kFlashParts[i].device) == kDefaultFlashId) {
            return i;
        }
    }
    return 0;
}

} // namespace

// flashPart has no in-class default, so it is set here from the table search.
LauncherOptions::LauncherOptions() : flashPart(DefaultFlashPart()) {}

void ReadOptions(const SettingsStore& store, LauncherOptions& options) {
    if (const auto use = store.Number(settings::kUseExternalBios)) {
        options.useExternalBios = *use != 0;
    }
    if (const auto boot = store.Number(settings::kBootFromBios)) {
        options.bootFromBios = *boot != 0;
    }
    if (auto bios = store.Text(settings::kBios)) {
        options.biosPath = std::move(*bios);
    }
    // The stored number is a save-method code, not an index: 33 selects index 3 (FLASH1M1). A code
    // found in no item leaves saveMethod unchanged.
    if (const auto method = store.Number(settings::kSaveMethod)) {
        for (std::size_t i = 0; i < kSaveMethodItems.size(); ++i) {
            if (kSaveMethodItems[i].code == *method) {
                options.saveMethod = i;
            }
        }
    }
    // The Flash part is stored as its combined ID word and matched back to an index. An ID that no
    // part has keeps the current flashPart.
    if (const auto flashId = store.Number(settings::kFlashIdSetting)) {
        for (std::size_t i = 0; i < std::size(kFlashParts); ++i) {
            if (FlashIdWord(kFlashParts[i].maker, kFlashParts[i].device) == *flashId) {
                options.flashPart = i;
            }
        }
    }
}

void WriteOptions(SettingsStore& store, const LauncherOptions& options) {
    store.SetNumber(settings::kUseExternalBios, options.useExternalBios ? 1 : 0);
    store.SetNumber(settings::kBootFromBios, options.bootFromBios ? 1 : 0);
    store.SetText(settings::kBios, options.biosPath);
    // The index is turned back into its code, so index 3 is written as 33. kSaveMethodItems.at
    // throws std::out_of_range for an index of 7 or more.
    store.SetNumber(settings::kSaveMethod, kSaveMethodItems.at(options.saveMethod).code);
    const FlashPart& part = kFlashParts[options.flashPart];
    store.SetNumber(settings::kFlashIdSetting, FlashIdWord(part.maker, part.device));
}

// Picking a file also switches the external BIOS on, which makes booting through it available
// (BootFromBiosOffered).
void ChooseBios(LauncherOptions& options, const std::string& path) {
    options.biosPath = path;
    options.useExternalBios = true;
}

std::string BiosChoiceCaption(const std::string& biosPath) {
    // The caption shows only what follows the last separator, so "./gba.bios" gives "当前：gba.bios".
    // An empty path, or one ending in a separator, gives "当前：（未选择）".
    const std::size_t separator = biosPath.find_last_of(kPathSeparators);
    const std::string name = separator == std::string::npos ? biosPath : biosPath.substr(separator + 1);
    return std::string(kCurrentBiosPrefix) + (name.empty() ? kNoBiosChosen : name);
}

} // namespace front
