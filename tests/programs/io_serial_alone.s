@ Serial transfers with nothing plugged in. Each case writes its data, starts timer 0 (one
@ count per cycle) and the transfer together, waits for SIOCNT's start bit to clear and
@ records at 0x03000000 + 32 * case: the cycles until the wait saw the end, SIOCNT after it,
@ the data registers 0x120-0x126 and 0x12A, the serial interrupts taken so far, and the cycles
@ until the interrupt handler ran.
@   0-3: normal mode, internal clock, with the interrupt: 8 bits at 256 KHz and 2 MHz, 32 bits
@        at 256 KHz and 2 MHz.
@   4:   multi-player parent at 115200 baud, sending 0x1234, with the interrupt.
@   5:   8 bits at 256 KHz without the interrupt: only the wait sees the end.
@ Then an 8-bit transfer on the external clock: after a whole frame its start bit is still
@ set and no interrupt came; SIOCNT is recorded at 0x030000C0. End marker at 0x030000C4.
    .include "header.inc"
    .include "vblank_irq.inc"
main:
    irq_routine_setup irq_handler
    ldr r6, =0x03000000
    mov r1, #0x80
    strh r1, [r5]           @ IE: serial
    mov r1, #1
    strh r1, [r5, #8]       @ IME
    add r8, r4, #0x100      @ r8 = 0x04000100: timer 0
    add r9, r8, #0x20       @ r9 = 0x04000120: serial
    mov r1, #0
    strh r1, [r9, #0x14]    @ RCNT: the serial modes (the boot leaves general-purpose mode)
    mov r1, #0
    strh r1, [r8]           @ timer 0 reload 0

    mov r7, #0
    ldr r10, =0x4081        @ 8 bits, 256 KHz
    bl transfer
    ldr r10, =0x4083        @ 8 bits, 2 MHz
    bl transfer
    ldr r10, =0x5081        @ 32 bits, 256 KHz
    bl transfer
    ldr r10, =0x5083        @ 32 bits, 2 MHz
    bl transfer
    ldr r1, =0x6003
    strh r1, [r9, #8]       @ multi-player mode at 115200 baud, not started
    ldr r10, =0x6083
    bl transfer
    mov r1, #0
    strh r1, [r9, #8]       @ back to normal mode
    ldr r10, =0x0081
    bl transfer

    ldr r1, =0x4080         @ external clock: nobody clocks it
    strh r1, [r9, #8]
1:  ldrh r3, [r4, #6]       @ a whole frame: to line 100, away from it, back to it
    cmp r3, #100
    bne 1b
2:  ldrh r3, [r4, #6]
    cmp r3, #100
    beq 2b
3:  ldrh r3, [r4, #6]
    cmp r3, #100
    bne 3b
    ldrh r3, [r9, #8]
    str r3, [r6, #0xC0]
    ldr r3, =0xD0E0D0E0
    str r3, [r6, #0xC4]
done:
    b done

@ One transfer with SIOCNT value r10; r7 is the case's offset, advanced by 32.
transfer:
    add r2, r6, r7
    ldr r1, =0x12345678
    str r1, [r9]            @ SIODATA32
    ldr r1, =0x1234
    strh r1, [r9, #10]      @ SIODATA8, SIOMLT_SEND
    mov r1, #0
    strh r1, [r8, #2]
    mov r1, #0x80
    strh r1, [r8, #2]   @ timer 0 from 0
    strh r10, [r9, #8]      @ start
    ldrh r11, [r8]  @ the count at the start
wait_end:
    ldrh r1, [r9, #8]
    tst r1, #0x80
    bne wait_end
    ldrh r3, [r8]
    sub r3, r3, r11
    str r3, [r2]
    str r1, [r2, #4]
    ldr r1, [r9]
    str r1, [r2, #8]
    ldr r1, [r9, #4]
    str r1, [r2, #12]
    ldrh r1, [r9, #10]
    str r1, [r2, #16]
    ldr r1, [r6, #0xC8]
    str r1, [r2, #20]
    add r7, r7, #32
    bx lr

@ Counts serial interrupts at 0x030000C8 and acknowledges them; records the cycles since the
@ start of the transfer (r11 holds the count then, r7 the case's offset).
irq_handler:
    ldrh r0, [r8]
    ldrh r1, [r5, #2]
    strh r1, [r5, #2]
    tst r1, #0x80
    bxeq lr
    sub r0, r0, r11
    add r2, r6, r7
    str r0, [r2, #24]
    ldr r1, [r6, #0xC8]
    add r1, r1, #1
    str r1, [r6, #0xC8]
    bx lr
    .pool
