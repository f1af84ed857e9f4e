// The emulator window's resources, by the numbers the window code refers to them by, and its
// texts: the same for every toolkit.
#pragma once

// Strings.
constexpr int kIdsAppTitle = 103;
constexpr int kIdcPalimarWin32 = 109;
constexpr const char* kAppTitle = "Palimar_Win32";
constexpr const char* kWindowClassName = "PALIMAR_WIN32";

// Menu 109 and its commands.
constexpr int kIdmOpenRom = 32772; // the file dialog: another game in place of the running one
constexpr int kIdmAbout = 104;
constexpr int kIdmExit = 105;
constexpr const char* kFileMenuText = "文件(&F)";
constexpr const char* kOpenRomText = "打开ROM(&O)";
constexpr const char* kExitText = "退出(&X)";
constexpr const char* kHelpMenuText = "帮助(&H)";
constexpr const char* kAboutText = "关于(&A)...";
constexpr const char* kOptionsMenuText = "选项(&O)";
constexpr const char* kKeySettingsText = "按键设置(&K)...";

// Dialog 103, the About box.
constexpr const char* kAboutCaption = "关于";
constexpr const char* kAboutVersion = "Palimar_Win32 Version 1.0";
constexpr const char* kAboutSecondLine = "Copyright (C) 2026 Corvalen Studio";
constexpr const char* kAboutOk = "确定";

// Window title with the drawing rate, while paused, and with the real rate of fast-forward.
constexpr const char* kFrameRateTitle = "Palimar NYX %dFPS";
constexpr const char* kPausedTitle = "Palimar NYX 已暂停";
constexpr const char* kFastForwardTitle = "Palimar NYX %dFPS 快进";
// Added to the caption while the game runs without a sound device.
constexpr const char* kNoSoundNote = " - 无声音（未找到声音设备）";

// --help of the emulator program.
constexpr const char* kEmulatorUsage =
    "usage: Palimar_Win32 [GAME.gba]\n"
    "Runs a Game Boy Advance game in a window. Everything after the program name is the path of the\n"
    "game (quotes around it are removed); without one the window asks for a game. The options are\n"
    "set in PalimarFront.\n"
    "  --help      this text\n"
    "  --version   the version\n"
    "Keys: W A S D or the arrows = up left down right, K/X = A, J/Z = B, U = L, I = R,\n"
    "V/Backspace = Select, B/Enter = Start; changed under 选项 -> 按键设置.\n"
    "P = pause, Tab = fast-forward, Ctrl+R = reset, F1-F9 / Shift+F1-F9 = load / save state,\n"
    "Ctrl+S = screenshot, Ctrl+O = open a game, F11 = full screen.\n"
    "Without a display, use palimar-headless.\n";
