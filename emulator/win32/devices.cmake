# The Windows program's devices (DirectSound, DirectInput, XInput), in a library of their own so
# that their tests link them without the window. The core calls these Host routines, so every
# object goes in whole: an archive listed before the core would not be searched again.
add_library(palimar_win32_device_archive STATIC
    ${CMAKE_CURRENT_LIST_DIR}/device_window.cpp
    ${CMAKE_CURRENT_LIST_DIR}/direct_sound_audio.cpp
    ${CMAKE_CURRENT_LIST_DIR}/direct_input_keyboard.cpp
    ${CMAKE_CURRENT_LIST_DIR}/xinput_gamepads.cpp)
target_include_directories(palimar_win32_device_archive PUBLIC ${CMAKE_CURRENT_LIST_DIR}/..)
target_compile_definitions(palimar_win32_device_archive PUBLIC UNICODE _UNICODE)
target_link_libraries(palimar_win32_device_archive PUBLIC palimar_host_common palimar_core dsound dinput8 dxguid)

add_library(palimar_win32_devices INTERFACE)
target_link_libraries(palimar_win32_devices INTERFACE
    "$<LINK_LIBRARY:WHOLE_ARCHIVE,palimar_win32_device_archive>")
