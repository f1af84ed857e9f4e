// Identifiers of the launcher's resources and menu items, shared by the resource script and code.
#pragma once

#define IDR_LAUNCHER_MENU 100
#define IDR_LAUNCHER_ACCELERATORS 101

// The designed items.
#define IDM_F1 1000
#define IDM_O2 1001
#define IDM_L1 1002
#define IDM_S1 1003
#define IDM_P1 1004
#define IDM_R1 1005
#define IDM_N4 1006
#define IDM_C2 1007
#define IDM_X1 1008
#define IDM_O1 1010
#define IDM_E1 1011
#define IDM_BIOS1 1012
#define IDM_BIOS3 1013
#define IDM_BIOS2 1014
#define IDM_BIOSFILE 1015
#define IDM_N9 1016
#define IDM_C1 1017
#define IDM_T1 1018
#define IDM_H1 1019
#define IDM_A1 1020
#define IDM_LANGUAGE 1021
#define IDM_LANGUAGE_CHINESE 1022
#define IDM_LANGUAGE_ENGLISH 1023

// The save-method items, in the order of the shared table of save methods.
#define IDM_SAVE_METHOD_FIRST 1100
#define IDM_N10 1100
#define IDM_SRAM64K1 1101
#define IDM_FLASH512K1 1102
#define IDM_FLASH1M1 1103
#define IDM_EEPROM41 1104
#define IDM_EEPROM641 1105
#define IDM_N11 1106

// Created at run time: one item per Flash part and per history entry.
#define IDM_FLASH_PART_FIRST 1200
#define IDM_RECENT_FIRST 1300
#define IDM_RECENT_LAST 1499
#define IDM_CLEAR_HISTORY 1500
