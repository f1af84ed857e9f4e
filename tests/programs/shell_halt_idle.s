@ Draws a colour gradient in mode 3, then idles in HALT: each VBlank ends the halt
@ (IE allows it, IME stays 0 so no interrupt is taken), is acknowledged, and the CPU
@ halts again. The emulator should be almost idle running it.
    .include "header.inc"
main:
    mov r0, #0x04000000
    ldr r1, =0x0403             @ DISPCNT: mode 3, BG2 on
    strh r1, [r0]
    mov r4, #0x06000000
    mov r6, #0                  @ y
row:
    mov r5, #0                  @ x
pixel:
    mov r1, r5, lsr #3          @ red rises to the right
    mov r2, r6, lsr #2
    and r2, r2, #31             @ green bands downwards
    add r3, r5, r6
    mov r3, r3, lsr #4          @ blue along the diagonal
    orr r1, r1, r2, lsl #5
    orr r1, r1, r3, lsl #10
    strh r1, [r4], #2
    add r5, r5, #1
    cmp r5, #240
    blt pixel
    add r6, r6, #1
    cmp r6, #160
    blt row

    mov r1, #8                  @ DISPSTAT: VBlank interrupt request on
    strh r1, [r0, #4]
    add r2, r0, #0x200
    mov r1, #1
    strh r1, [r2]               @ IE: VBlank
    add r3, r0, #0x300
idle:
    mov r1, #0
    strb r1, [r3, #1]           @ HALTCNT: halt until IE & IF
    mov r1, #1
    strh r1, [r2, #2]           @ IF: acknowledge VBlank
    b idle
    .ltorg
