@ Benchmark: an ARM copy loop between two EWRAM buffers with single and block transfers, forever.
    .include "header.inc"
    .arm
main:
    ldr r8, =0x02000000          @ source
    ldr r9, =0x02010000          @ destination
outer:
    mov r10, r8
    mov r11, r9
    mov r12, #256
inner:
    ldmia r10!, {r0-r3}
    stmia r11!, {r0-r3}
    ldr r4, [r10], #4
    ldrh r5, [r10], #2
    ldrb r6, [r10], #2
    str r4, [r11], #4
    strh r5, [r11], #2
    strb r6, [r11], #2
    subs r12, r12, #1
    bne inner
    b outer
    .ltorg
