@ Waits the ways games wait, frame after frame: polling VCOUNT and DISPSTAT in ARM, VCOUNT and IF
@ in THUMB, a RAM word that the VBlank handler changes and a timer, then a counting delay loop
@ and a VCOUNT wait whose read comes long before its branch.
@ Timer 0 paces a FIFO A stream that DMA 1 feeds from the cartridge. After every wait the
@ timer 1 counter (prescaler 1) goes into a log at 0x02000000 (1024 words, wrapping) and into the
@ backdrop colour, so leaving a wait one cycle early or late changes the log, frames or sound.
    .include "header.inc"
    .include "vblank_irq.inc"
main:
    vblank_irq_setup irq_handler, 0
    mov r1, #0x80           @ SOUNDCNT_X: sound on
    strh r1, [r4, #0x84]
    ldr r1, =0x0B04         @ SOUNDCNT_H: FIFO A at full volume, both sides, timer 0, reset
    strh r1, [r4, #0x82]
    mov r1, #0x08000000     @ DMA 1: the cartridge image into FIFO A, repeated, 32-bit, FIFO timing
    str r1, [r4, #0xBC]
    add r1, r4, #0xA0
    str r1, [r4, #0xC0]
    ldr r1, =0xB6400000
    str r1, [r4, #0xC4]
    ldr r1, =0x0080FF00     @ timer 0: reload 0xFF00 (a sample every 256 cycles), running
    str r1, [r4, #0x100]
    mov r1, #0x00800000     @ timer 1: free-running, prescaler 1
    str r1, [r4, #0x104]
    ldr r6, =0x02000000     @ log
    mov r7, #0              @ log index
    ldr r8, =0x03000000     @ VBlank count, written by the handler

frame:
1:  ldrh r1, [r4, #6]       @ ARM: VCOUNT until line 100
    cmp r1, #100
    bne 1b
    bl log
2:  ldrh r1, [r4, #4]       @ ARM: DISPSTAT until the VBlank flag
    tst r1, #1
    beq 2b
    bl log
    adr r0, thumb_waits + 1 @ THUMB: VCOUNT until line 20, then IF until VBlank
    mov lr, pc
    bx r0
    bl log
    ldr r9, [r8]            @ ARM: the handler's count, with IME on
    mov r1, #1
    strh r1, [r5, #2]       @ the VBlank just requested is not the one to wait for
    strh r1, [r5, #8]
3:  ldr r1, [r8]
    cmp r1, r9
    beq 3b
    mov r1, #0
    strh r1, [r5, #8]
    bl log
    add r10, r4, #0x100
4:  ldrh r1, [r10, #4]      @ ARM: timer 1 until bit 15 is set
    tst r1, #0x8000
    beq 4b
    bl log
    ldr r1, =3000           @ a delay loop: it counts, so it must run pass by pass
5:  subs r1, r1, #1
    bne 5b
    bl log
8:  ldrh r1, [r4, #6]       @ ARM: VCOUNT until line 140, read first, so that a slice mostly ends
    mov r2, r2              @ between the read and the branch: the new line is then in VCOUNT
    mov r2, r2              @ before it is in r1
    mov r2, r2
    mov r2, r2
    mov r2, r2
    cmp r1, #140
    bne 8b
    bl log
    b frame

log:
    add r1, r4, #0x100
    ldrh r1, [r1, #4]
    str r1, [r6, r7, lsl #2]
    mov r2, #0x05000000
    strh r1, [r2]           @ backdrop
    add r7, r7, #1
    bic r7, r7, #0x400
    bx lr

irq_handler:
    counting_irq_handler 0
    .pool

    .thumb
    .align 2
thumb_waits:
    ldr r2, =0x04000000
7:  ldrh r1, [r2, #6]
    cmp r1, #20
    bne 7b
    ldr r3, =0x04000202
    mov r1, #1
    strh r1, [r3]           @ clear the VBlank request
6:  ldrh r1, [r3]
    lsr r1, r1, #1
    bcc 6b
    bx lr
    .pool
