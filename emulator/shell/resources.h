// The program's resources, by the numbers the window code refers to them by.
#pragma once

// Strings.
constexpr int kIdsAppTitle = 103;
constexpr int kIdcPalimarWin32 = 109;
constexpr const char* kAppTitle = "Palimar_Win32";
constexpr const char* kWindowClassName = "PALIMAR_WIN32";

// Menu 109 and its commands.
constexpr int kIdmOpenRom = 32772; // present but inactive: the image comes from the command line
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

// Start-up failure for a missing BIOS image.
constexpr const char* kBiosMissingText = "请检查ROM目录或前端设置的BIOS目录有无GBA BIOS映像";
constexpr const char* kBiosMissingCaption = "GBA BIOS未找到";

// Window title with the drawing rate.
constexpr const char* kFrameRateTitle = "Palimar NYX %dFPS";
