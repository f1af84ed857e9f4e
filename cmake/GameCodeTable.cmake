# The game-code table stays a data file; palimar_add_game_code_table(<target>) builds it into the
# target as one text constant (the core, and the fuzz build's copy of the core).
function(palimar_add_game_code_table target)
    set(table ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/../emulator/backup/game_codes.txt)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${table})
    file(READ ${table} PALIMAR_GAME_CODE_TABLE)
    file(CONFIGURE OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/game_code_table.cpp
        CONTENT "// Generated from backup/game_codes.txt.\n#include \"backup/game_codes.h\"\n\nconst char kGameCodeTable[] = R\"table(@PALIMAR_GAME_CODE_TABLE@)table\";\n"
        @ONLY)
    target_sources(${target} PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/game_code_table.cpp)
endfunction()
