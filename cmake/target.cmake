# What kind of build this is (SEVEN_TARGET: native, win32 or web) and how its executables run on this
# machine (SEVEN_RUNNER): the Windows build's through Wine, in a prefix of the build's own, on the
# build's private display when that is up. The tests and scripts/run both use them.
set(SEVEN_XVFB_DIR ${CMAKE_BINARY_DIR}/xvfb)
set(SEVEN_WINE_PREFIX ${CMAKE_BINARY_DIR}/wineprefix)
set(SEVEN_RUNNER "")
if(EMSCRIPTEN)
    set(SEVEN_TARGET web)
elseif(WIN32)
    set(SEVEN_TARGET win32)
    if(CMAKE_CROSSCOMPILING)
        configure_file(${PROJECT_SOURCE_DIR}/scripts/support/wine-run.in
                       ${CMAKE_BINARY_DIR}/wine-run @ONLY
                       FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ
                                        GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
        set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_BINARY_DIR}/wine-run)
        set(SEVEN_RUNNER ${CMAKE_BINARY_DIR}/wine-run)
    endif()
else()
    set(SEVEN_TARGET native)
endif()
