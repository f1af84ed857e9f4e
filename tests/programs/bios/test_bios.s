@ A tiny BIOS for tests: boots into the cartridge with the stacks a real boot leaves, and
@ provides the IRQ and SWI vectors. The IRQ handler calls the routine whose address the
@ program stored at 0x03FFFFFC, like the real one.
    .arm
    .section .text
    .global _start
_start:
    b reset                 @ 0x00 reset
    b .                     @ 0x04 undefined instruction (never taken)
    b swi                   @ 0x08 software interrupt
    b .                     @ 0x0C prefetch abort
    b .                     @ 0x10 data abort
    b .                     @ 0x14 reserved
    b irq                   @ 0x18 IRQ
    b .                     @ 0x1C FIQ

reset:
    msr cpsr_c, #0xD2       @ IRQ mode
    mov sp, #0x03000000
    orr sp, sp, #0x7F00
    orr sp, sp, #0xA0       @ 0x03007FA0
    msr cpsr_c, #0xD3       @ supervisor mode
    mov sp, #0x03000000
    orr sp, sp, #0x7F00
    orr sp, sp, #0xE0       @ 0x03007FE0
    msr cpsr_c, #0x1F       @ system mode, IRQs enabled
    mov sp, #0x03000000
    orr sp, sp, #0x7F00     @ 0x03007F00
    mov lr, #0
    mov r0, #0x08000000
    bx r0

swi:
    movs pc, lr

irq:
    stmfd sp!, {r0-r3, r12, lr}
    mov r0, #0x04000000
    add lr, pc, #0          @ return to the ldmfd below
    ldr pc, [r0, #-4]       @ the handler address at 0x03FFFFFC
    ldmfd sp!, {r0-r3, r12, lr}
    subs pc, lr, #4
