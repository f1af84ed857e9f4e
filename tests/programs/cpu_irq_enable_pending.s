@ A request already in IF is taken as soon as it becomes enabled, before the instruction after
@ the enabling write. Three cases, each recording at 0x03000000 + 16 * case: the VCOUNT at the
@ write, the VCOUNT the handler saw, the IF bits it found, and r8 as the handler found it: the
@ instruction after the write adds 1 to r8, so 0 means the handler ran first.
@   0: VBlank requested with IME = 0, then IME = 1.
@   1: VBlank requested with IE = 0 (IME = 1), then IE = VBlank.
@   2: timer 0 overflowed with IME = 0 and was stopped, then IME = 1.
@ The end marker goes to 0x03000030.
    .include "header.inc"
    .include "vblank_irq.inc"
main:
    irq_routine_setup irq_handler
    ldr r6, =0x03000000
    mov r1, #0x08
    strh r1, [r4, #4]       @ DISPSTAT: VBlank requests

    @ Case 0: IME set while VBlank is requested.
    mov r7, #0
    mov r8, #0
    mov r1, #1
    strh r1, [r5]           @ IE: VBlank; IME is 0
    bl wait_vblank_request
    ldrh r3, [r4, #6]
    str r3, [r6, r7]
    strh r1, [r5, #8]       @ IME = 1
    add r8, r8, #1
    bl wait_handler

    @ Case 1: IE set while VBlank is requested and IME is 1.
    mov r7, #16
    mov r8, #0
    mov r1, #0
    strh r1, [r5]           @ IE: nothing
    bl wait_line_zero
    bl wait_vblank_request
    ldrh r3, [r4, #6]
    str r3, [r6, r7]
    mov r1, #1
    strh r1, [r5]           @ IE = VBlank
    add r8, r8, #1
    bl wait_handler

    @ Case 2: a timer overflow requested while IME was 0, taken when IME is set.
    mov r7, #32
    mov r8, #0
    strh r8, [r5, #8]       @ IME = 0
    mov r1, #0x08
    strh r1, [r5]           @ IE: timer 0
    add r9, r4, #0x100
    mvn r1, #0xFF
    strh r1, [r9]           @ timer 0 reload 0xFF00
    mov r1, #0xC0
    strh r1, [r9, #2]       @ start with its interrupt
1:  ldrh r3, [r5, #2]
    tst r3, #0x08
    beq 1b
    strh r8, [r9, #2]       @ stopped: no later overflow can take it
    ldrh r3, [r4, #6]
    str r3, [r6, r7]
    mov r1, #1
    strh r1, [r5, #8]       @ IME = 1
    add r8, r8, #1
    bl wait_handler

    ldr r3, =0xD0E0D0E0
    str r3, [r6, #0x30]
done:
    b done

wait_vblank_request:
    ldrh r3, [r5, #2]
    tst r3, #1
    beq wait_vblank_request
    bx lr

wait_line_zero:
    ldrh r3, [r4, #6]
    cmp r3, #0
    bne wait_line_zero
    mov r3, #0xFF
    strh r3, [r5, #2]       @ acknowledge what is left
    bx lr

@ The handler leaves r8 at 10 or more.
wait_handler:
    cmp r8, #10
    blo wait_handler
    bx lr

@ Called by the test BIOS with r0-r3 and r12 saved.
irq_handler:
    add r2, r6, r7
    ldrh r1, [r4, #6]
    str r1, [r2, #4]        @ VCOUNT in the handler
    ldrh r1, [r5, #2]
    str r1, [r2, #8]        @ the requests found
    strh r1, [r5, #2]       @ acknowledged
    str r8, [r2, #12]
    mov r8, #10
    bx lr
    .pool
