# Builds ARM/THUMB programs (cartridge images, BIOS images) with gcc-arm-none-eabi at build time.
#
# palimar_arm_image(NAME <name> OUTPUT <file> SOURCES <.s/.c files...>
#                   [ADDRESS <hex load address>] [LINKER_SCRIPT <file>] [INCLUDES <dirs...>] [PAD <bytes>]
#                   [FLAGS <extra compiler flags...>] [DEPENDS <files...>])
# Produces a raw binary; assembler sources may include files from INCLUDES.

find_program(ARM_GCC arm-none-eabi-gcc REQUIRED)
find_program(ARM_OBJCOPY arm-none-eabi-objcopy REQUIRED)

function(palimar_arm_image)
    cmake_parse_arguments(ARG "" "NAME;OUTPUT;ADDRESS;LINKER_SCRIPT;PAD" "SOURCES;INCLUDES;DEPENDS;FLAGS" ${ARGN})
    if(NOT ARG_ADDRESS)
        set(ARG_ADDRESS 0x08000000)
    endif()
    set(work ${CMAKE_CURRENT_BINARY_DIR}/arm/${ARG_NAME})
    set(elf ${work}/${ARG_NAME}.elf)
    set(include_flags)
    foreach(dir ${ARG_INCLUDES})
        list(APPEND include_flags -I${dir})
    endforeach()
    if(ARG_LINKER_SCRIPT)
        set(link_flags -T ${ARG_LINKER_SCRIPT})
    else()
        set(link_flags -Wl,-Ttext=${ARG_ADDRESS} -Wl,--entry=${ARG_ADDRESS})
    endif()
    set(pad_command)
    if(ARG_PAD)
        set(pad_command COMMAND ${CMAKE_COMMAND} -DFILE=${ARG_OUTPUT} -DSIZE=${ARG_PAD}
            -P ${PROJECT_SOURCE_DIR}/cmake/PadFile.cmake)
    endif()
    add_custom_command(
        OUTPUT ${ARG_OUTPUT}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${work}
        COMMAND ${ARM_GCC} -mcpu=arm7tdmi -marm -mthumb-interwork -nostdlib -nostartfiles -ffreestanding
                -O2 -fno-builtin ${ARG_FLAGS} ${include_flags} ${link_flags} -Wl,--no-warn-rwx-segments
                -o ${elf} ${ARG_SOURCES} -lgcc
        COMMAND ${ARM_OBJCOPY} -O binary ${elf} ${ARG_OUTPUT}
        ${pad_command}
        DEPENDS ${ARG_SOURCES} ${ARG_LINKER_SCRIPT} ${ARG_DEPENDS}
        COMMENT "Building ARM image ${ARG_NAME}"
        VERBATIM)
endfunction()
