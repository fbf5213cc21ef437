# Every compiler- and linker-specific setting of the project lives in this file.

set(SEVEN_SANITIZE "" CACHE STRING "Sanitizers for native builds, e.g. address;undefined or thread")
option(SEVEN_FUZZ "Build the fuzz targets with libFuzzer (clang only)" OFF)

# seven_settings: the project's own warnings, the build's sanitizers and fuzzing coverage, and
# how its programs link. Each target of the project carries it (seven_apply_settings, at the end
# of the top-level list file): no setting of a whole folder, which code that is not ours would
# get too. Warnings are errors where the presets ask for it (CMAKE_COMPILE_WARNING_AS_ERROR), a
# packager's build chooses.
add_library(seven_settings INTERFACE)
if(MSVC)
    target_compile_options(seven_settings INTERFACE /W4 /utf-8 /D_CRT_SECURE_NO_WARNINGS)
    set(CMAKE_MSVC_RUNTIME_LIBRARY "MultiThreaded$<$<CONFIG:Debug>:Debug>")
else()
    target_compile_options(seven_settings INTERFACE -Wall -Wextra)
    if(MINGW)
        # Each .exe runs on its own: no MinGW runtime DLLs beside it.
        target_link_options(seven_settings INTERFACE -static -static-libgcc -static-libstdc++)
    endif()
    if(SEVEN_SANITIZE)
        list(JOIN SEVEN_SANITIZE "," _seven_sanitizers)
        target_compile_options(seven_settings INTERFACE -fsanitize=${_seven_sanitizers}
                               -fno-sanitize-recover=all -fno-omit-frame-pointer)
        target_link_options(seven_settings INTERFACE -fsanitize=${_seven_sanitizers})
    endif()
    if(SEVEN_FUZZ)
        # Coverage for libFuzzer in every object; only the fuzz targets link its driver.
        target_compile_options(seven_settings INTERFACE -fsanitize=fuzzer-no-link)
        set(SEVEN_FUZZ_LINK_OPTIONS -fsanitize=fuzzer)
    endif()
endif()

# seven_apply_settings(): seven_settings for every library and program the project's own folders
# define (GoogleTest, built from its sources for Windows, is not ours).
function(seven_apply_settings)
    set(folders ${PROJECT_SOURCE_DIR})
    while(folders)
        list(POP_FRONT folders folder)
        get_property(targets DIRECTORY ${folder} PROPERTY BUILDSYSTEM_TARGETS)
        foreach(target IN LISTS targets)
            get_target_property(type ${target} TYPE)
            if(type MATCHES "^(STATIC_LIBRARY|OBJECT_LIBRARY|EXECUTABLE)$")
                target_link_libraries(${target} PRIVATE seven_settings)
            endif()
        endforeach()
        get_property(subfolders DIRECTORY ${folder} PROPERTY SUBDIRECTORIES)
        foreach(subfolder IN LISTS subfolders)
            cmake_path(IS_PREFIX PROJECT_SOURCE_DIR ${subfolder} ours)
            if(ours)
                list(APPEND folders ${subfolder})
            endif()
        endforeach()
    endwhile()
endfunction()

# seven_ieee_double: IEEE double arithmetic exactly as written, the same bits on every target,
# for the code whose pixels depend on it (the drawing and the demo's figure). Linked PUBLIC by
# the library that computes them, so that whatever builds on it computes the same way. No fused
# multiply-add; on 32-bit x86, SSE2 arithmetic, never the x87 unit's extended precision (MSVC's
# default /arch:SSE2 on x86, stated anyway).
add_library(seven_ieee_double INTERFACE)
if(MSVC)
    if(CMAKE_SIZEOF_VOID_P EQUAL 4)
        target_compile_options(seven_ieee_double INTERFACE /arch:SSE2 /fp:precise)
    else()
        target_compile_options(seven_ieee_double INTERFACE /fp:precise)
    endif()
else()
    target_compile_options(seven_ieee_double INTERFACE -ffp-contract=off)
    if(CMAKE_SYSTEM_PROCESSOR MATCHES "^(x86|i[3-6]86)$" AND NOT EMSCRIPTEN)
        # (WebAssembly's doubles are IEEE already; Emscripten calls itself x86 but has no x87.)
        target_compile_options(seven_ieee_double INTERFACE -msse2 -mfpmath=sse)
    endif()
endif()

# seven_fast_pixels: what the drawing's speed asks of the code that draws, linked PUBLIC by it. In
# a page, two features every browser of the last years has: a clear's memset as one memory.fill
# instead of a loop of stores, and a double's conversion to an integer (the gradient's every
# channel of every pixel) as one instruction instead of a guarded sequence.
add_library(seven_fast_pixels INTERFACE)
if(EMSCRIPTEN)
    target_compile_options(seven_fast_pixels INTERFACE -mbulk-memory -mnontrapping-fptoint)
    target_link_options(seven_fast_pixels INTERFACE -mbulk-memory -mnontrapping-fptoint)
endif()

# seven_thread_stack(<target> <reserve> [<commit>]): the default stack of every thread of a
# Windows program, in bytes (seven_program passes it on).
function(seven_thread_stack target reserve)
    set(stack ${reserve})
    if(ARGC GREATER 2)
        string(APPEND stack ",${ARGV2}")
    endif()
    if(MSVC)
        target_link_options(${target} PRIVATE "/STACK:${stack}")
    else()
        # One linker argument "reserve,commit": -Wl, would split it at the comma.
        target_link_options(${target} PRIVATE "SHELL:-Xlinker --stack -Xlinker ${stack}")
    endif()
endfunction()

# seven_compile_quickly(<target>...): code that only the tests use and whose speed and debug
# information nobody needs (GoogleTest built from source for the Windows build): compiled
# without optimisation or debug information, which takes a fraction of the time.
function(seven_compile_quickly)
    foreach(target IN LISTS ARGN)
        if(MSVC)
            target_compile_options(${target} PRIVATE /Od)
        else()
            target_compile_options(${target} PRIVATE -O0 -g0)
        endif()
    endforeach()
endfunction()
