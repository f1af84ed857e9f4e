# The Windows program's devices (DirectSound, DirectInput, XInput), in a library of their own so
# that their tests link them without the window.
add_library(palimar_win32_devices STATIC
    ${CMAKE_CURRENT_LIST_DIR}/device_window.cpp
    ${CMAKE_CURRENT_LIST_DIR}/direct_sound_audio.cpp
    ${CMAKE_CURRENT_LIST_DIR}/direct_input_keyboard.cpp
    ${CMAKE_CURRENT_LIST_DIR}/xinput_gamepads.cpp)
target_include_directories(palimar_win32_devices PUBLIC ${CMAKE_CURRENT_LIST_DIR}/..)
target_compile_definitions(palimar_win32_devices PUBLIC UNICODE _UNICODE)
target_link_libraries(palimar_win32_devices PUBLIC palimar_host_common palimar_core dsound dinput8 dxguid)
