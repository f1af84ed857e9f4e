// The launcher's own captions and messages beyond its designed menu, the same in every toolkit.
#pragma once

namespace front {

inline constexpr const char* kWindowCaption = "Palimar";
inline constexpr const char* kWindowHint = "文件 → 打开：选择 GBA 游戏";
inline constexpr int kClientWidth = 355;
inline constexpr int kClientHeight = 203;

inline constexpr const char* kAboutCaption = "关于";
inline constexpr const char* kAboutCredit = "Palimar GBA 模拟器";
inline constexpr const char* kKeyLegend = "WASD VB JKUI";

inline constexpr const char* kClearHistoryCaption = "清除历史";
inline constexpr const char* kCurrentBiosPrefix = "当前：";
inline constexpr const char* kNoBiosChosen = "（未选择）";

inline constexpr const char* kMissingGameCaption = "无法打开游戏";
inline constexpr const char* kMissingGameText = "找不到游戏文件：\n"; // followed by the path

// What --help prints; a launcher with more options adds their lines.
inline constexpr const char* kUsage =
    "usage: PalimarFront [GAME.gba]\n"
    "The launcher: choose a game, the BIOS and the save type, and start the emulator.\n"
    "With a game, starts it at once.\n"
    "  --help      this text\n"
    "  --version   the version\n";

} // namespace front
