@ Exception vectors, the power-on boot, SoftReset, HardReset and RegisterRamReset.
    .include "bios.inc"

    .section .vectors, "ax"
    .arm
    .global vectors
vectors:
    b reset                 @ 0x00 reset
    b undefined             @ 0x04 undefined instruction
    b swi_handler           @ 0x08 software interrupt
    b abort                 @ 0x0C prefetch abort
    b abort                 @ 0x10 data abort
    b abort                 @ 0x14 reserved
    b irq_handler           @ 0x18 IRQ
abort:                      @ 0x1C FIQ and the aborts: resume the interrupted code
    subs pc, lr, #4
undefined:
    movs pc, lr

@ Power-on: the state a cartridge finds at its entry point, as after the console's boot.
reset:
    msr cpsr_c, #(PSR_I | PSR_F | MODE_SVC)
    mov r0, #IO_BASE
    mov r1, #1
    strb r1, [r0, #REG_POSTFLG]     @ boot completed
    mov r1, #0x100                  @ identity matrices for both affine layers
    strh r1, [r0, #REG_BG2PA]
    strh r1, [r0, #REG_BG2PA + 6]
    strh r1, [r0, #REG_BG3PA]
    strh r1, [r0, #REG_BG3PA + 6]
    mov r0, #0x08000000
    b enter_program

@ SoftReset: restart the program at 0x08000000, or at 0x02000000 when the byte at
@ 0x03007FFA is not zero (a program that runs from EWRAM). Never returns.
function SoftReset
    ldr r0, =0x03007FFA
    ldrb r0, [r0]
    cmp r0, #0
    moveq r0, #0x08000000
    movne r0, #0x02000000
    @ fall through

@ Clears the top 512 bytes of IWRAM (interrupt vector, flags, the BIOS stacks), sets the
@ three stacks and enters r0 in System mode with IRQs enabled and r0-r14 zero.
enter_program:
    msr cpsr_c, #(PSR_I | PSR_F | MODE_SVC)
    ldr r1, =0x03007E00
    mov r2, #0x200
    mov r3, #0
    mov r12, #0
1:  stmia r1!, {r3, r12}
    subs r2, r2, #8
    bne 1b
    msr cpsr_c, #(PSR_I | PSR_F | MODE_IRQ)
    ldr sp, =STACK_IRQ
    mov lr, #0
    msr spsr_cxsf, r3
    msr cpsr_c, #(PSR_I | PSR_F | MODE_SYS)
    ldr sp, =STACK_SYS
    mov lr, #0
    msr cpsr_c, #(PSR_I | PSR_F | MODE_SVC)
    ldr sp, =STACK_SVC
    mov lr, r0
    mov r1, #MODE_SYS               @ IRQs and FIQs enabled, as a program expects
    msr spsr_cxsf, r1
    .irp reg, r0, r1, r2, r3, r4, r5, r6, r7, r8, r9, r10, r11, r12
    mov \reg, #0
    .endr
    movs pc, lr

@ HardReset: the whole boot again. Never returns.
function HardReset
    msr cpsr_c, #(PSR_I | PSR_F | MODE_SVC)
    b reset

@ RegisterRamReset: r0 selects what to clear: bit 0 EWRAM, bit 1 IWRAM below its top
@ 512 bytes, bit 2 palette, bit 3 VRAM, bit 4 OAM, bit 5 serial registers, bit 6 sound
@ registers, bit 7 the other registers. The display is always left in forced blank.
.macro clear_if bit, start, bytes
    tst r0, #(1 << \bit)
    ldrne r1, =\start
    ldrne r2, =\bytes
    blne zero_block
.endm

function RegisterRamReset
    stmfd sp!, {r4, lr}
    mov r4, #IO_BASE
    mov r1, #0x80
    strh r1, [r4, #REG_DISPCNT]     @ forced blank first, so nothing shows half-cleared
    clear_if 0, 0x02000000, 0x40000
    clear_if 1, 0x03000000, 0x7E00
    clear_if 2, 0x05000000, 0x400
    clear_if 3, 0x06000000, 0x18000
    clear_if 4, 0x07000000, 0x400
    clear_if 5, 0x04000120, 0x10    @ SIODATA and SIOCNT
    tst r0, #(1 << 5)
    movne r1, #0x8000               @ RCNT: general-purpose mode
    addne r2, r4, #0x100
    strhne r1, [r2, #0x34]
    clear_if 6, 0x04000060, 0x20    @ tone channel registers
    clear_if 6, 0x04000090, 0x10    @ wave RAM
    tst r0, #(1 << 6)
    movne r1, #0
    strne r1, [r4, #0x80]           @ SOUNDCNT_L and SOUNDCNT_H
    strhne r1, [r4, #0x84]          @ SOUNDCNT_X: master off
    clear_if 7, 0x04000000, 0x60    @ display, backgrounds, windows, blending
    clear_if 7, 0x040000B0, 0x30    @ DMA
    clear_if 7, 0x04000100, 0x10    @ timers
    tst r0, #(1 << 7)
    beq 2f
    mov r1, #0x100
    strh r1, [r4, #REG_BG2PA]
    strh r1, [r4, #REG_BG2PA + 6]
    strh r1, [r4, #REG_BG3PA]
    strh r1, [r4, #REG_BG3PA + 6]
    mov r1, #0
    add r2, r4, #0x100
    strh r1, [r2, #0x32]            @ KEYCNT
    add r2, r4, #REG_IE
    strh r1, [r2]                   @ IE
    strh r1, [r2, #4]               @ WAITCNT
    strh r1, [r2, #8]               @ IME
    mvn r1, #0
    strh r1, [r2, #2]               @ IF: acknowledge everything pending
2:  mov r1, #0x80
    strh r1, [r4, #REG_DISPCNT]
    ldmfd sp!, {r4, lr}
    bx lr

@ Zeroes r2 bytes (a multiple of 16) from r1 onwards; uses r1, r2, r3, r12 and lr's caller.
zero_block:
    stmfd sp!, {r4, r5}
    mov r3, #0
    mov r4, #0
    mov r5, #0
    mov r12, #0
1:  stmia r1!, {r3, r4, r5, r12}
    subs r2, r2, #16
    bgt 1b
    ldmfd sp!, {r4, r5}
    bx lr
    .ltorg
