@ SoundBias, MidiKey2Freq, MultiBoot and the sound driver's calls, which are no-ops here.
    .include "bios.inc"

function sound_no_op
    bx lr

@ SoundBias: r0 = 0 sets the bias level (SOUNDBIAS bits 0-9) to 0, otherwise to 0x200;
@ the resolution bits stay. Changes r3.
function SoundBias
    mov r12, #IO_BASE
    ldrh r3, [r12, #REG_SOUNDBIAS]
    bic r3, r3, #0x300
    bic r3, r3, #0xFF
    cmp r0, #0
    orrne r3, r3, #0x200
    strh r3, [r12, #REG_SOUNDBIAS]
    bx lr

@ MidiKey2Freq: r0 the wave data (its frequency is the word at +4), r1 the MIDI key,
@ r2 the fine adjustment in 1/256 semitones. Returns freq * 2^((mk + fp/256 - 180) / 12)
@ in r0, from a table of sixteenth semitones interpolated linearly. Changes r1-r3.
function MidiKey2Freq
    stmfd sp!, {r4, r5, lr}
    ldr r4, [r0, #4]
    and r1, r1, #0xFF
    and r2, r2, #0xFF
    rsb r1, r1, #180
    mov r1, r1, lsl #8
    sub r1, r1, r2                  @ 1/256 semitones below the reference
    add r0, r1, #(8 * 3072)         @ eight octaves up keeps it positive
    mov r1, #3072
    bl udiv32                       @ r0 octaves, r1 the rest
    mov r5, r0
    mov r0, r1
    interpolate pitch_table, ldr, 2, 4  @ 2^(-rest/3072) in 1.31
    umull r2, r1, r4, r0
    mov r0, r2
    add r5, r5, #23                 @ 31 fraction bits less the eight octaves
    cmp r5, #64
    movhs r0, #0
    bhs 1f
    subs r2, r5, #32
    movhs r0, r1, lsr r2
    bhs 1f
    mov r0, r0, lsr r5
    rsb r2, r5, #32
    orr r0, r0, r1, lsl r2
1:  ldmfd sp!, {r4, r5, lr}
    bx lr

@ SoundGetJumpList: fills the 36 words at r0 with the address of a routine that returns
@ at once, so a driver that calls through the list does nothing. Changes r0-r2.
function SoundGetJumpList
    ldr r1, =sound_no_op
    mov r2, #36
1:  str r1, [r0], #4
    subs r2, r2, #1
    bne 1b
    bx lr

@ MultiBoot: there is no link cable; report failure.
function MultiBoot
    mov r0, #1
    bx lr
    .ltorg
