/* Register names of the console, as public hardware documentation gives them. */
#ifndef DEMO_GBA_H
#define DEMO_GBA_H

/* Gives fixed-width integer names and maps the console's I/O registers, memory regions and keypad
   bits to fixed addresses, so C code reads and writes hardware directly. REG16 and REG32 turn an
   offset from 0x04000000 into a volatile lvalue, so every access reaches the register and none is
   merged or dropped. */
typedef unsigned char u8;
typedef unsigned short u16;
typedef unsigned int u32;
typedef signed char s8;
typedef signed short s16;
typedef signed int s32;

#define REG16(offset) (*(volatile u16*)(0x04000000 + (offset)))
#define REG32(offset) (*(volatile u32*)(0x04000000 + (offset)))

#define DISPCNT REG16(0x00)
#define DISPSTAT REG16(0x04)
#define VCOUNT REG16(0x06)
/* Background control registers are two bytes apart, so BGCNT(2) is offset 0x0C. */
#define BGCNT(n) REG16(0x08 + 2 * (n))
/* Each layer's scroll pair is four bytes apart: BGHOFS(1) is 0x14 and BGVOFS(1) is 0x16. */
#define BGHOFS(n) REG16(0x10 + 4 * (n))
#define BGVOFS(n) REG16(0x12 + 4 * (n))
#define BG2PA REG16(0x20)
#define BG2PB REG16(0x22)
#define BG2PC REG16(0x24)
#define BG2PD REG16(0x26)
#define BG2X REG32(0x28)
#define BG2Y REG32(0x2C)
#define WIN0H REG16(0x40)
#define WIN0V REG16(0x44)
#define WININ REG16(0x48)
#define WINOUT REG16(0x4A)
#define BLDCNT REG16(0x50)
#define BLDALPHA REG16(0x52)
#define BLDY REG16(0x54)
#define SOUND1CNT_L REG16(0x60)
#define SOUND1CNT_H REG16(0x62)
#define SOUND1CNT_X REG16(0x64)
#define SOUNDCNT_L REG16(0x80)
#define SOUNDCNT_H REG16(0x82)
#define SOUNDCNT_X REG16(0x84)
#define SOUNDBIAS REG16(0x88)
/* A bare number, not a REG macro, because it is stored into DMA1DAD as an address. */
#define FIFO_A_ADDRESS 0x040000A0
#define DMA1SAD REG32(0xBC)
#define DMA1DAD REG32(0xC0)
#define DMA1CNT REG32(0xC4)
#define TM0CNT REG32(0x100)
#define KEYINPUT REG16(0x130)
#define WAITCNT REG16(0x204)

#define PALETTE_BG ((volatile u16*)0x05000000)
#define PALETTE_OBJ ((volatile u16*)0x05000200)
#define VRAM ((volatile u16*)0x06000000)
#define OAM ((volatile u16*)0x07000000)
#define SRAM ((volatile u8*)0x0E000000)

/* Five bits per component with red lowest, so each must be 0-31; RGB(31, 31, 31) gives 0x7FFF. */
#define RGB(r, g, b) ((u16)((r) | ((g) << 5) | ((b) << 10)))

/* KEYINPUT bits read 0 while a key is held, which is why main moves the player when the bit is
   clear. */
enum {
    KEY_A = 1 << 0,
    KEY_B = 1 << 1,
    KEY_SELECT = 1 << 2,
    KEY_START = 1 << 3,
    KEY_RIGHT = 1 << 4,
    KEY_LEFT = 1 << 5,
    KEY_UP = 1 << 6,
    KEY_DOWN = 1 << 7,
    KEY_R = 1 << 8,
    KEY_L = 1 << 9,
};

#endif
