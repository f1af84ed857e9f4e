// Where the emulator's options live and the names of their values: the launcher writes them,
// the emulator reads them, so both take the names from here.
#pragma once

namespace settings {

inline constexpr const char* kOrganisation = "Corvalen Studio";
inline constexpr const char* kApplication = "Palimar";

inline constexpr const char* kUseExternalBios = "UseExternalBIOS";
inline constexpr const char* kBootFromBios = "BootFromBIOS";
inline constexpr const char* kBios = "BIOS";
inline constexpr const char* kSaveMethod = "SaveMethod";
// The 512 Kbit Flash part a game identifies: maker in the low byte, device in the high byte.
inline constexpr const char* kFlashIdSetting = "FlashIdSetting";
inline constexpr const char* kScanSaveLib = "ScanSaveLib"; // no writer: edited by hand only
inline constexpr const char* kLanguage = "Language";       // "zh_CN" (the default) or "en"

// Key bindings, one value per GBA key and column: prefix + GBA key name ("KeyA", "AltKeyUp",
// "PadStart"), holding a key or button name. Written by the emulator's key dialog.
inline constexpr const char* kKeyPrefix = "Key";
inline constexpr const char* kAltKeyPrefix = "AltKey";
inline constexpr const char* kPadPrefix = "Pad";

} // namespace settings
