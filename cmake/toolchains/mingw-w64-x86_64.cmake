# Cross-build for 64-bit Windows with mingw-w64 (posix threads: the win32-threads compilers
# have no std::thread or std::mutex). Programs link statically, so each .exe needs only the
# system's DLLs; tests run under Wine.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(PALIMAR_MINGW_PREFIX x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${PALIMAR_MINGW_PREFIX}-gcc-posix)
set(CMAKE_CXX_COMPILER ${PALIMAR_MINGW_PREFIX}-g++-posix)
set(CMAKE_RC_COMPILER ${PALIMAR_MINGW_PREFIX}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${PALIMAR_MINGW_PREFIX})
# Programs (the ARM toolchain, Wine) come from the build machine; libraries and headers only
# from the mingw tree.
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")

# Every Wine start is bounded: a program that hangs must not stall the build or the tests.
find_program(PALIMAR_WINE wine)
if(PALIMAR_WINE)
    set(CMAKE_CROSSCOMPILING_EMULATOR timeout --kill-after=10 600 ${PALIMAR_WINE})
endif()

# The static zlib, not the import library of a zlib DLL.
set(ZLIB_LIBRARY ${CMAKE_FIND_ROOT_PATH}/lib/libz.a CACHE FILEPATH "zlib for Windows")
set(ZLIB_INCLUDE_DIR ${CMAKE_FIND_ROOT_PATH}/include CACHE PATH "zlib headers for Windows")
