@ A BIOS for tests that shows itself: at power-on it fills the screen with red in display
@ mode 3 and stays there, so a frame tells which BIOS booted.
    .arm
    .section .text
    .global _start
_start:
    mov r0, #0x04000000
    mov r1, #0x0400             @ BG2 on
    orr r1, r1, #3              @ mode 3
    strh r1, [r0]
    mov r0, #0x06000000
    mov r1, #0x1F               @ red
    orr r1, r1, r1, lsl #16
    mov r2, #0x4B00             @ 240 x 160 pixels, two a word
fill:
    str r1, [r0], #4
    subs r2, r2, #1
    bne fill
stay:
    b stay
