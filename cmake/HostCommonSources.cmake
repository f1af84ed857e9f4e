# palimar_host_common_sources(<var>): the toolkit-free host sources for this platform. The
# registry and UTF-16 helpers call Win32 directly and exist only in the Windows build.
function(palimar_host_common_sources var)
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/../emulator/host_common/*.cpp)
    if(NOT WIN32)
        list(FILTER sources EXCLUDE REGEX "/(registry_[^/]*|wide_text)\\.cpp$")
    endif()
    set(${var} ${sources} PARENT_SCOPE)
endfunction()
