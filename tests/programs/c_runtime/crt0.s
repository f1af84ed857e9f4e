@ Start-up code of the C test programs: the test header, the stacks, .data copied from the
@ cartridge, .bss cleared, then the program's test_main (THUMB or ARM) and an idle loop.
@ IWRAM below 0x03001000 is left alone: programs put their results there.
    .include "header.inc"
main:
    mov r0, #0x12               @ IRQ mode stack
    msr cpsr_c, r0
    ldr sp, =0x03007FA0
    mov r0, #0x1F               @ system mode stack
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

    ldr r0, =test_main
    mov lr, pc
    bx r0
3:  b 3b
    .pool
