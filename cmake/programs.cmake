# The seven programs, read once from programs.txt: SEVEN_PROGRAMS, their names in order, and for
# each name its SEVEN_FOLDER_<name>, SEVEN_KIND_<name> (window, screen, console or streams) and
# SEVEN_ABOUT_<name> (what it does, in a sentence or two).
file(STRINGS ${PROJECT_SOURCE_DIR}/programs.txt _seven_lines ENCODING UTF-8 REGEX "^[^#]")
set(SEVEN_PROGRAMS "")
foreach(line IN LISTS _seven_lines)
    if(NOT line MATCHES "^([a-z0-9]+) \\| ([a-z0-9/]+) \\| (window|screen|console|streams) \\| (.+)$")
        message(FATAL_ERROR "programs.txt: not a program's line: ${line}")
    endif()
    list(APPEND SEVEN_PROGRAMS ${CMAKE_MATCH_1})
    set(SEVEN_FOLDER_${CMAKE_MATCH_1} ${CMAKE_MATCH_2})
    set(SEVEN_KIND_${CMAKE_MATCH_1} ${CMAKE_MATCH_3})
    set(SEVEN_ABOUT_${CMAKE_MATCH_1} "${CMAKE_MATCH_4}")
endforeach()

# seven_program(<target> [STACK_RESERVE <bytes>] [STACK_COMMIT <bytes>] [PAGE <template>]
#               [FILES <file>...] [EXAMPLES <file>...])
# What every build makes of a program beyond its sources and ports, from its kind
# (programs.txt): on Windows a window program is a GUI program, the others console programs,
# with the stack its threads get; in the web build, the program's page: a window on the page's
# desktop (window), a screen with its desktop (screen, from the PAGE template, with FILES beside
# it and EXAMPLES in the site's lists/ folder), a terminal (console) or the standard streams
# (streams, with the program's description).
function(seven_program target)
    cmake_parse_arguments(ARG "" "STACK_RESERVE;STACK_COMMIT;PAGE" "FILES;EXAMPLES" ${ARGN})
    set(kind ${SEVEN_KIND_${target}})
    if(NOT kind)
        message(FATAL_ERROR "seven_program(${target}): not a program of programs.txt")
    endif()
    if(EMSCRIPTEN)
        set(page "")
        if(ARG_PAGE)
            list(APPEND page PAGE ${ARG_PAGE})
        endif()
        if(kind STREQUAL "streams")
            seven_web_console_page(${target} ABOUT "${SEVEN_ABOUT_${target}}")
        elseif(kind STREQUAL "console")
            seven_web_page(${target} TERMINAL ${page} FILES ${ARG_FILES})
        else()
            seven_web_page(${target} ${page} FILES ${ARG_FILES} EXAMPLES ${ARG_EXAMPLES})
        endif()
    elseif(WIN32)
        if(kind STREQUAL "window")
            set_target_properties(${target} PROPERTIES WIN32_EXECUTABLE ON)
        endif()
        if(ARG_STACK_RESERVE)
            seven_thread_stack(${target} ${ARG_STACK_RESERVE} ${ARG_STACK_COMMIT})
        endif()
    endif()
endfunction()
