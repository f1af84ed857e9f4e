/* Resource numbers of Palimar_Win32, shared by the resource script and the window code. */
#pragma once

#ifndef IDC_STATIC
#define IDC_STATIC (-1)
#endif

#define IDS_APP_TITLE 103
#define IDC_PALIMAR_WIN32 109
#define IDD_ABOUTBOX 103
#define IDI_PALIMAR 107
#define IDI_SMALL 108

/* Menu 109: the designed commands. */
#define IDM_OPENROM 32772
#define IDM_ABOUT 104
#define IDM_EXIT 105

/* The player's commands. Slots and steps are numbered from their first command. */
#define IDM_LOAD_STATE 40101 /* 40101-40109: slots 1-9 */
#define IDM_SAVE_STATE 40111 /* 40111-40119 */
#define IDM_SCREENSHOT 40120
#define IDM_PAUSE 40130
#define IDM_PAUSE_ON_FOCUS_LOSS 40131
#define IDM_RESET 40132
#define IDM_FAST_FORWARD 40133
#define IDM_FAST_LIMIT 40134 /* 40134-40136: the limits in menu order */
#define IDM_SCALE 40141      /* 40141-40144: 1x-4x */
#define IDM_FULL_SCREEN 40145
#define IDM_INTEGER_SCALING 40146
#define IDM_VOLUME 40151 /* 40151-40154: the volume steps in menu order */
#define IDM_MUTE 40155
#define IDM_KEY_SETTINGS 40160
#define IDM_LANGUAGE_CHINESE 40161
#define IDM_LANGUAGE_ENGLISH 40162
#define IDM_RECENT 40200 /* 40200-40209: the recent games, latest first */

/* The key settings dialog. */
#define IDD_KEY_SETTINGS 120
#define IDC_KEY_TABLE 1001
#define IDC_KEY_HINT 1002
#define IDC_KEY_CLEAR 1003
#define IDC_KEY_DEFAULTS 1004
