@ Start-up code of the demo cartridge: header, stacks, data copy, bss clear, main.
@ It uses no BIOS call and no interrupt, so it runs with or without a BIOS image.
    .section .header, "ax"
    .arm
    .global _start
_start:
    b reset
    .fill 156, 1, 0          @ logo area: not checked when the cartridge starts directly
    .ascii "PALIMARDEMO\0"   @ title
    .ascii "PDMO"            @ game code
    .ascii "00"              @ maker code
    .byte 0x96, 0x00, 0x00
    .fill 7, 1, 0
    .byte 0x00, 0x00, 0x00, 0x00
    @ The backup library marker lets the emulator offer SRAM before the first save.
    .ascii "SRAM_V100"
    .align 2

reset:
    mov r0, #0x04000000
    str r0, [r0, #0x208]     @ IME = 0: the demo polls, it takes no interrupts
    mov r0, #0x12            @ IRQ mode stack
    msr cpsr_c, r0
    ldr sp, =0x03007FA0
    mov r0, #0x1F            @ system mode stack
    msr cpsr_c, r0
    ldr sp, =0x03007F00

    ldr r0, =__data_load
    ldr r1, =__data_start
    ldr r2, =__data_end
1:  cmp r1, r2
    ldrlo r3, [r0], #4
    strlo r3, [r1], #4
    blo 1b

    mov r3, #0
    ldr r1, =__bss_start
    ldr r2, =__bss_end
2:  cmp r1, r2
    strlo r3, [r1], #4
    blo 2b
    ldr r1, =__ewram_start
    ldr r2, =__ewram_end
3:  cmp r1, r2
    strlo r3, [r1], #4
    blo 3b

    ldr r0, =main
    mov lr, pc
    bx r0
4:  b 4b
    .pool
