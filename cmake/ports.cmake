# The platform ports: every port is a set of files named <stem>_win32.cpp for Windows and
# <stem>_x11.cpp (window, screen, desktop) or <stem>_posix.cpp (everything else) for Linux, and
# the logic files beside them compile unchanged on both. Where a port also has a Wayland side
# (<stem>_wayland.cpp), the Linux build links it beside the X11 side and picks one at start.
# seven_ports is the one place where a build picks them.
if(NOT WIN32)
    find_package(X11 REQUIRED)
    find_package(Threads REQUIRED)
endif()

# seven_ports(<target> <stem>... [SUFFIX <text>] [WIN32_LIBS <libs>...] [LINUX_LIBS <libs>...])
# Adds one port file per stem (a path, relative to the current folder or absolute, without the
# platform part): <stem>_win32<suffix>.cpp on Windows; on Linux <stem>_x11<suffix>.cpp or,
# where there is none, <stem>_posix<suffix>.cpp; with <stem>_wayland<suffix>.cpp, that, the X11
# one and <stem>_session<suffix>.cpp. Links the platform's libraries: publicly for a
# library, privately for a program.
function(seven_ports target)
    cmake_parse_arguments(ARG "" "SUFFIX" "WIN32_LIBS;LINUX_LIBS" ${ARGN})
    set(files "")
    foreach(stem IN LISTS ARG_UNPARSED_ARGUMENTS)
        if(WIN32)
            set(candidates ${stem}_win32${ARG_SUFFIX}.cpp)
        else()
            set(candidates ${stem}_x11${ARG_SUFFIX}.cpp ${stem}_posix${ARG_SUFFIX}.cpp)
            # A port with a Wayland side has both desktops' sides in the one Linux binary and
            # <stem>_session.cpp, which hands each call to the side of the session at hand.
            get_filename_component(wayland ${stem}_wayland${ARG_SUFFIX}.cpp ABSOLUTE)
            if(EXISTS ${wayland})
                get_filename_component(x11 ${stem}_x11${ARG_SUFFIX}.cpp ABSOLUTE)
                get_filename_component(session ${stem}_session${ARG_SUFFIX}.cpp ABSOLUTE)
                list(APPEND files ${x11} ${wayland})
                set(candidates ${session})
            endif()
        endif()
        set(found "")
        foreach(candidate IN LISTS candidates)
            get_filename_component(candidate ${candidate} ABSOLUTE)
            if(NOT found AND EXISTS ${candidate})
                set(found ${candidate})
            endif()
        endforeach()
        if(NOT found)
            message(FATAL_ERROR "seven_ports(${target}): no port file for ${stem} (${candidates})")
        endif()
        list(APPEND files ${found})
    endforeach()
    target_sources(${target} PRIVATE ${files})
    if(WIN32)
        set(libs ${ARG_WIN32_LIBS})
    else()
        set(libs ${ARG_LINUX_LIBS})
    endif()
    if(libs)
        get_target_property(type ${target} TYPE)
        if(type STREQUAL "EXECUTABLE")
            target_link_libraries(${target} PRIVATE ${libs})
        else()
            target_link_libraries(${target} PUBLIC ${libs})
        endif()
    endif()
endfunction()
