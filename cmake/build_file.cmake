# seven-build.txt in the build folder: what the scripts need to know of this build, so that
# they never search the build folder or read CMake's cache. One `key=value` a line:
#   target=native|win32|web the build's kind
#   python=<path>           the interpreter with Pillow the tests use (empty: python3)
#   runner=<path>           the wrapper that runs the build's executables (Wine's), or empty
#   program.<name>=<path>   each of the seven programs' executable
#   kind.<name>=<kind>      its kind (programs.txt): window, screen, console or streams
#   helper.<name>=<path>    the test helpers scripts/run and scripts/pictures also use, where
#                           the build has them
set(_seven_build_lines "target=${SEVEN_TARGET}" "python=${SEVEN_PYTHON}" "runner=${SEVEN_RUNNER}")
foreach(program IN LISTS SEVEN_PROGRAMS)
    list(APPEND _seven_build_lines "program.${program}=$<TARGET_FILE:${program}>"
                                   "kind.${program}=${SEVEN_KIND_${program}}")
endforeach()
foreach(helper IN ITEMS colony_sendkey needlefield_still colony_still)
    if(TARGET ${helper})
        list(APPEND _seven_build_lines "helper.${helper}=$<TARGET_FILE:${helper}>")
    endif()
endforeach()
list(JOIN _seven_build_lines "\n" _seven_build_text)
file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/seven-build.txt CONTENT "${_seven_build_text}\n")
