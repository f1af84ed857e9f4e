@ The IRQ handler and the software-interrupt dispatcher.
    .include "bios.inc"

@ IRQ: save what the user's handler may clobber, call the handler whose address the
@ program stored at 0x03007FFC, and resume the interrupted code. The handler runs in IRQ
@ mode and returns with BX LR; an address with bit 0 set is entered in THUMB state.
function irq_handler
    stmfd sp!, {r0-r3, r12, lr}
    mov r0, #IO_BASE
    ldr r0, [r0, #IRQ_VECTOR]
    mov lr, pc
    bx r0
    ldmfd sp!, {r0-r3, r12, lr}
    subs pc, lr, #4

@ SWI: the function number is the comment field, bits 16-23 of an ARM SWI and bits 0-7
@ of a THUMB SWI. Functions run in System mode on the caller's stack with the caller's
@ IRQ mask, so interrupts are served during long calls; r11, r12 and the status are
@ kept for the caller. Numbers without a function return at once.
function swi_handler
    stmfd sp!, {r11, r12, lr}
    mrs r11, spsr
    stmfd sp!, {r11}
    tst r11, #PSR_T
    ldrhne r12, [lr, #-2]
    andne r12, r12, #0xFF
    ldreq r12, [lr, #-4]
    moveq r12, r12, lsr #16
    andeq r12, r12, #0xFF
    cmp r12, #SWI_COUNT
    bhs swi_return
    and r11, r11, #PSR_I
    orr r11, r11, #MODE_SYS
    msr cpsr_c, r11
    stmfd sp!, {lr}
    adr r11, swi_table
    ldr r12, [r11, r12, lsl #2]
    mov lr, pc
    bx r12
    ldmfd sp!, {lr}
    msr cpsr_c, #(PSR_I | MODE_SVC)
swi_return:
    ldmfd sp!, {r11}
    msr spsr_cxsf, r11
    ldmfd sp!, {r11, r12, lr}
    movs pc, lr

swi_table:
    .word SoftReset             @ 0x00
    .word RegisterRamReset      @ 0x01
    .word Halt                  @ 0x02
    .word Stop                  @ 0x03
    .word IntrWait              @ 0x04
    .word VBlankIntrWait        @ 0x05
    .word Div                   @ 0x06
    .word DivArm                @ 0x07
    .word Sqrt                  @ 0x08
    .word ArcTan                @ 0x09
    .word ArcTan2               @ 0x0A
    .word CpuSet                @ 0x0B
    .word CpuFastSet            @ 0x0C
    .word GetBiosChecksum       @ 0x0D
    .word BgAffineSet           @ 0x0E
    .word ObjAffineSet          @ 0x0F
    .word BitUnPack             @ 0x10
    .word LZ77UnCompWram        @ 0x11
    .word LZ77UnCompVram        @ 0x12
    .word HuffUnComp            @ 0x13
    .word RLUnCompWram          @ 0x14
    .word RLUnCompVram          @ 0x15
    .word Diff8bitUnFilterWram  @ 0x16
    .word Diff8bitUnFilterVram  @ 0x17
    .word Diff16bitUnFilter     @ 0x18
    .word SoundBias             @ 0x19
    .rept 5                     @ 0x1A-0x1E SoundDriverInit, SoundDriverMode,
    .word sound_no_op           @ SoundDriverMain, SoundDriverVSync, SoundChannelClear
    .endr
    .word MidiKey2Freq          @ 0x1F
    .rept 5                     @ 0x20-0x24 the music player calls
    .word sound_no_op
    .endr
    .word MultiBoot             @ 0x25
    .word HardReset             @ 0x26
    .word CustomHalt            @ 0x27
    .word sound_no_op           @ 0x28 SoundDriverVSyncOff
    .word sound_no_op           @ 0x29 SoundDriverVSyncOn
    .word SoundGetJumpList      @ 0x2A
    .equ SWI_COUNT, (. - swi_table) / 4
