/* The BIOS occupies 0x00000000-0x00003FFF; the vectors must come first. */
ENTRY(vectors)
SECTIONS
{
    . = 0x00000000;
    .text : {
        *(.vectors)
        *(.text*)
        *(.rodata*)
    }
    /DISCARD/ : { *(.data*) *(.bss*) *(.ARM.attributes) *(.comment) }
}
