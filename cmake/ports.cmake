# The platform ports: every port is a set of files named by the target they serve, and the logic
# files beside them compile unchanged on every target. seven_ports is the one place where a build
# picks them:
#   Windows       <stem>_win32.cpp
#   Linux         <stem>_x11.cpp (window, screen, desktop) or, where there is none,
#                 <stem>_posix.cpp; a port that also has <stem>_wayland.cpp has both desktops'
#                 sides in the one binary and <stem>_session.cpp, which hands each call to the
#                 side of the session at hand
#   a web page    <stem>_web.cpp or, where there is none, <stem>_posix.cpp (the page's C
#                 library is a POSIX one); <stem>_web.js beside it is the port's page side, a
#                 JavaScript library linked with it
if(NOT WIN32 AND NOT EMSCRIPTEN)
    find_package(X11 REQUIRED)
    find_package(Threads REQUIRED)
endif()

# seven_web_library(<target> <file.js>): links a JavaScript library (Emscripten's library
# mechanism: functions the C++ side declares extern "C", and what they depend on) into the
# target, and into whatever links it when the target is a library.
function(seven_web_library target file)
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "EXECUTABLE")
        target_link_options(${target} PRIVATE "SHELL:--js-library ${file}")
        set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${file})
    else()
        target_link_options(${target} INTERFACE "SHELL:--js-library ${file}")
        set_property(TARGET ${target} APPEND PROPERTY INTERFACE_LINK_DEPENDS ${file})
    endif()
endfunction()

# seven_ports(<target> <stem>... [SUFFIX <text>] [WIN32_LIBS <libs>...] [LINUX_LIBS <libs>...]
#             [WEB_LIBS <libs>...] [WEB_LINK_OPTIONS <options>...])
# Adds the port files of each stem (a path, relative to the current folder or absolute, without
# the target's part, which comes before SUFFIX) and links the target's libraries: publicly for a
# library, privately for a program. WEB_LINK_OPTIONS are the web linker's settings the ports
# need, passed on likewise.
function(seven_ports target)
    cmake_parse_arguments(ARG "" "SUFFIX" "WIN32_LIBS;LINUX_LIBS;WEB_LIBS;WEB_LINK_OPTIONS"
                          ${ARGN})
    set(files "")
    foreach(stem IN LISTS ARG_UNPARSED_ARGUMENTS)
        get_filename_component(stem ${stem} ABSOLUTE)
        if(WIN32)
            set(candidates ${stem}_win32${ARG_SUFFIX}.cpp)
        elseif(EMSCRIPTEN)
            set(candidates ${stem}_web${ARG_SUFFIX}.cpp ${stem}_posix${ARG_SUFFIX}.cpp)
            if(EXISTS ${stem}_web${ARG_SUFFIX}.js)
                seven_web_library(${target} ${stem}_web${ARG_SUFFIX}.js)
            endif()
        elseif(EXISTS ${stem}_wayland${ARG_SUFFIX}.cpp)
            list(APPEND files ${stem}_x11${ARG_SUFFIX}.cpp ${stem}_wayland${ARG_SUFFIX}.cpp)
            set(candidates ${stem}_session${ARG_SUFFIX}.cpp)
        else()
            set(candidates ${stem}_x11${ARG_SUFFIX}.cpp ${stem}_posix${ARG_SUFFIX}.cpp)
        endif()
        set(found "")
        foreach(candidate IN LISTS candidates)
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

    get_target_property(type ${target} TYPE)
    set(scope PUBLIC)
    set(option_scope INTERFACE)
    if(type STREQUAL "EXECUTABLE")
        set(scope PRIVATE)
        set(option_scope PRIVATE)
    endif()
    if(WIN32)
        set(libs ${ARG_WIN32_LIBS})
    elseif(EMSCRIPTEN)
        set(libs ${ARG_WEB_LIBS})
        if(ARG_WEB_LINK_OPTIONS)
            target_link_options(${target} ${option_scope} ${ARG_WEB_LINK_OPTIONS})
        endif()
    else()
        set(libs ${ARG_LINUX_LIBS})
    endif()
    if(libs)
        target_link_libraries(${target} ${scope} ${libs})
    endif()
endfunction()
