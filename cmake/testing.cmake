# Tests, fuzz targets and benchmarks: optional (SEVEN_TESTS, on by default). Without them the
# seven programs need only the compilers and the platform's libraries; with them GoogleTest,
# Python with Pillow and (natively) Google Benchmark.
#
# One helper, seven_add_test, registers every test beside the code it tests, labelled by kind:
#   unit      GoogleTest executables and the fuzz targets' seed replays: seconds, the inner loop
#   process   Python scripts that run a program as a user would (tests/harness.py)
#   fuzz      libFuzzer runs in the fuzz build, and the seed replays everywhere else
#   display   needs the private Xvfb (takes turns on it)
#   wine      every test of the Windows build: its executables run under Wine
#   threaded  exercises threads: the ThreadSanitizer build runs these
#   web       opens the web build's pages in headless Chromium
#   wayland   needs the private headless Wayland compositor (sway; takes turns on it)
#   bench     a benchmark run once, briefly: it still builds, runs and prints its figures (their
#             values are for a quiet machine and a person to read)
# In the Windows build both kinds run under Wine in a prefix of the build's own; tests that need
# a display get a private Xvfb. Both services are CTest fixtures, stopped by process id.

# seven_tests(<folder>): a folder of tests (or benchmarks), added only when they are built. A web
# build's tests are pages and the browser tests that open them, registered in <folder>/web.cmake;
# every other build's are registered in <folder>/CMakeLists.txt.
macro(seven_tests folder)
    if(SEVEN_TESTS)
        if(NOT EMSCRIPTEN)
            add_subdirectory(${folder})
        elseif(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/web.cmake)
            include(${CMAKE_CURRENT_SOURCE_DIR}/${folder}/web.cmake)
        endif()
    endif()
endmacro()

if(NOT SEVEN_TESTS)
    return()
endif()

enable_testing()
find_package(Python3 REQUIRED COMPONENTS Interpreter)
# The process tests read images through the distribution's Pillow (python3-pil), which an
# interpreter of the user's own earlier on the PATH (pyenv, a virtual environment) may not see:
# then the system's interpreter runs them. scripts/run takes the same one (seven-build.txt).
function(_seven_has_pillow python result)
    execute_process(COMMAND ${python} -c "import PIL" RESULT_VARIABLE status OUTPUT_QUIET
                    ERROR_QUIET)
    if(status EQUAL 0)
        set(${result} TRUE PARENT_SCOPE)
    else()
        set(${result} FALSE PARENT_SCOPE)
    endif()
endfunction()
_seven_has_pillow(${Python3_EXECUTABLE} pillow)
if(NOT pillow AND EXISTS /usr/bin/python3)
    _seven_has_pillow(/usr/bin/python3 pillow)
    if(pillow)
        set(Python3_EXECUTABLE /usr/bin/python3)
    endif()
endif()
if(NOT pillow)
    message(FATAL_ERROR "the tests need Pillow for ${Python3_EXECUTABLE}: scripts/setup "
                        "installs Debian's python3-pil (or configure with -DSEVEN_TESTS=OFF)")
endif()
set(SEVEN_PYTHON ${Python3_EXECUTABLE} CACHE INTERNAL "The interpreter of the Python tests")

# GoogleTest, found here and nowhere else: natively the distribution's build; cross-compiled,
# built from Debian's googletest source package with the cross compiler. The web build's tests
# are pages in a browser and need none.
if(EMSCRIPTEN)
elseif(CMAKE_CROSSCOMPILING)
    set(gtest_force_shared_crt OFF CACHE BOOL "" FORCE)
    set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
    add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
    if(NOT TARGET GTest::gtest_main)
        add_library(GTest::gtest_main ALIAS gtest_main)
        add_library(GTest::gtest ALIAS gtest)
    endif()
    # Not our code: its warnings are not ours to fail on.
    set_target_properties(gtest gtest_main gmock gmock_main PROPERTIES
                          COMPILE_WARNING_AS_ERROR OFF)
    seven_compile_quickly(gtest gtest_main)
else()
    find_package(GTest REQUIRED)
endif()

# What a test's own sources are compiled with (seven_test_code): no optimisation, as they run
# once and are read in a debugger, while the code they test keeps the build's settings; the
# drawing's doubles (seven_ieee_double), so that what a test computes is computed as the code
# it checks computes it; and GoogleTest's header precompiled once for all of them
# (seven_test_pch), which is most of a test file's compile time. A test whose settings would
# make the precompiled header unusable fails to compile (-Winvalid-pch) instead of silently
# parsing it again.
if(NOT EMSCRIPTEN)
    add_library(seven_test_code INTERFACE)
    target_link_libraries(seven_test_code INTERFACE GTest::gtest seven_ieee_double)
    if(MSVC)
        target_compile_options(seven_test_code INTERFACE /Od)
    else()
        target_compile_options(seven_test_code INTERFACE -O0 -Winvalid-pch)
    endif()
    file(WRITE ${CMAKE_BINARY_DIR}/seven_test_pch.cpp "")
    add_library(seven_test_pch OBJECT EXCLUDE_FROM_ALL ${CMAKE_BINARY_DIR}/seven_test_pch.cpp)
    target_link_libraries(seven_test_pch PRIVATE seven_test_code)
    target_precompile_headers(seven_test_pch PRIVATE <gtest/gtest.h>)
endif()

# Services. The Wine prefix is made under the private display, so that Wine's desktop process
# has a display from the start even when a console test is the first to run.
add_test(NAME service.xvfb.start COMMAND ${PROJECT_SOURCE_DIR}/scripts/support/service xvfb-start ${SEVEN_XVFB_DIR})
add_test(NAME service.xvfb.stop COMMAND ${PROJECT_SOURCE_DIR}/scripts/support/service xvfb-stop ${SEVEN_XVFB_DIR})
set_tests_properties(service.xvfb.start PROPERTIES FIXTURES_SETUP xvfb)
set_tests_properties(service.xvfb.stop PROPERTIES FIXTURES_CLEANUP xvfb)
if(SEVEN_RUNNER)
    add_test(NAME service.wine.start
             COMMAND ${PROJECT_SOURCE_DIR}/scripts/support/service wine-start ${SEVEN_WINE_PREFIX} ${SEVEN_XVFB_DIR})
    add_test(NAME service.wine.stop
             COMMAND ${PROJECT_SOURCE_DIR}/scripts/support/service wine-stop ${SEVEN_WINE_PREFIX})
    set_tests_properties(service.wine.start PROPERTIES FIXTURES_SETUP wine FIXTURES_REQUIRED xvfb)
    set_tests_properties(service.wine.stop PROPERTIES FIXTURES_CLEANUP wine)
endif()
# The headless Wayland compositor of the Linux build's Wayland sides.
set(SEVEN_SWAY_DIR ${CMAKE_BINARY_DIR}/sway)
if(NOT WIN32 AND NOT EMSCRIPTEN)
    # With the keyboard it keeps for its whole life (wayland/tests/virtual_keyboard.cpp), which
    # every test that needs the compositor builds.
    add_test(NAME service.sway.start
             COMMAND ${PROJECT_SOURCE_DIR}/scripts/support/service sway-start ${SEVEN_SWAY_DIR}
                     ${CMAKE_BINARY_DIR}/wayland/tests/wayland_virtual_keyboard)
    add_test(NAME service.sway.stop
             COMMAND ${PROJECT_SOURCE_DIR}/scripts/support/service sway-stop ${SEVEN_SWAY_DIR})
    set_tests_properties(service.sway.start PROPERTIES FIXTURES_SETUP sway)
    set_tests_properties(service.sway.stop PROPERTIES FIXTURES_CLEANUP sway)
endif()

# The fuzz build links the fuzz targets with libFuzzer; its test runs each over its seed corpus
# and then fuzzes for SEVEN_FUZZ_SECONDS, keeping what it finds under the build folder
# (scripts/fuzz runs longer). Every other build links the same sources with a replay driver that
# runs each corpus file once: the seeds and every kept finding are a regression test there too,
# also under Wine.
# What the threaded tests run: the ThreadSanitizer build builds only these.
add_custom_target(threaded_tests)

set(SEVEN_FUZZ_SECONDS 10 CACHE STRING "Seconds each fuzz target fuzzes in the test run")
if(SEVEN_FUZZ)
    add_custom_target(fuzz_targets)
endif()

# seven_add_test(<name> <kind> ...): the one way a test is registered. Kinds:
#   UNIT SOURCES <files...> [LIBS <targets...>]
#       A GoogleTest executable <name> from the sources.
#   PROCESS SCRIPT <file.py> [PROGRAM <target>]
#       A unittest module run with tests/harness.py's environment: the program, the target kind
#       (native or win32), the runner (Wine's wrapper or nothing) and the private display; the
#       shared support (tests/ and scripts/support/) is on its import path. Without a program it
#       tests that support itself.
#   FUZZ SOURCES <files...> [LIBS <targets...>] CORPUS <folder>
#       Sources that define LLVMFuzzerTestOneInput: a libFuzzer run in the fuzz build, a replay of
#       the corpus everywhere else.
#   COMMAND <command...>
#       Any other command.
#   WEB SCRIPT <file.py>
#       A unittest module that opens the web build's pages in headless Chromium (scripts/support/browser.py).
#   BENCH COMMAND <command...> PRINTS <regular expression>
#       A benchmark's brief run (label bench): passes when it ends well and prints its figures,
#       what the expression matches.
# Options for every kind: HELPERS <targets...> (other executables the test runs), DISPLAY
# (needs the private Xvfb), WAYLAND (needs the private headless compositor), THREADED (runs
# threads: the ThreadSanitizer build runs it), TIMEOUT <s> (CTest's limit; 300 for unit and
# fuzz tests, 600 for the rest unless given), LABELS <more labels...>, ENVIRONMENT <k=v...>.
function(seven_add_test name kind)
    cmake_parse_arguments(ARG "DISPLAY;WAYLAND;THREADED" "SCRIPT;PROGRAM;TIMEOUT;CORPUS;PRINTS"
                          "SOURCES;LIBS;LABELS;ENVIRONMENT;COMMAND;HELPERS" ${ARGN})
    set(labels ${ARG_LABELS})
    set(needs_wine ${SEVEN_RUNNER})
    if(kind STREQUAL "UNIT")
        add_executable(${name} ${ARG_SOURCES})
        target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest_main seven_test_code)
        target_precompile_headers(${name} REUSE_FROM seven_test_pch)
        target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
        set(command ${SEVEN_RUNNER} $<TARGET_FILE:${name}>)
        list(APPEND labels unit)
    elseif(kind STREQUAL "FUZZ")
        set(corpus ${CMAKE_CURRENT_LIST_DIR}/${ARG_CORPUS})
        if(SEVEN_FUZZ)
            add_executable(${name} ${ARG_SOURCES})
            target_link_libraries(${name} PRIVATE ${ARG_LIBS})
            target_link_options(${name} PRIVATE ${SEVEN_FUZZ_LINK_OPTIONS})
            add_dependencies(fuzz_targets ${name})
            set(command ${PROJECT_SOURCE_DIR}/tests/fuzz-run $<TARGET_FILE:${name}>
                        ${SEVEN_FUZZ_SECONDS} ${CMAKE_BINARY_DIR}/fuzz/${name} ${corpus})
            list(APPEND labels fuzz)
        else()
            add_executable(${name} ${ARG_SOURCES} ${PROJECT_SOURCE_DIR}/tests/fuzz_replay.cpp)
            target_link_libraries(${name} PRIVATE ${ARG_LIBS})
            set(command ${SEVEN_RUNNER} $<TARGET_FILE:${name}> ${corpus})
            list(APPEND labels unit fuzz)
        endif()
        target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
    elseif(kind STREQUAL "PROCESS" OR kind STREQUAL "WEB")
        set(command ${Python3_EXECUTABLE} ${CMAKE_CURRENT_LIST_DIR}/${ARG_SCRIPT})
        set(exe "")
        if(ARG_PROGRAM)
            set(exe "$<TARGET_FILE:${ARG_PROGRAM}>")
        endif()
        list(APPEND ARG_ENVIRONMENT
             "PYTHONPATH=${PROJECT_SOURCE_DIR}/tests:${PROJECT_SOURCE_DIR}/scripts/support"
             "PYTHONDONTWRITEBYTECODE=1"
             "SEVEN_EXE=${exe}"
             "SEVEN_TARGET=${SEVEN_TARGET}"
             "SEVEN_RUNNER=${SEVEN_RUNNER}"
             "SEVEN_XVFB_DIR=${SEVEN_XVFB_DIR}"
             "SEVEN_WINE_PREFIX=${SEVEN_WINE_PREFIX}"
             "SEVEN_BUILD_DIR=${CMAKE_BINARY_DIR}"
             "SEVEN_SANITIZE=${SEVEN_SANITIZE}")
        if(kind STREQUAL "WEB")
            list(APPEND ARG_ENVIRONMENT "SEVEN_WEB_SITE=${SEVEN_WEB_SITE}")
            list(APPEND labels web)
        else()
            list(APPEND labels process)
        endif()
    elseif(kind STREQUAL "COMMAND" OR kind STREQUAL "BENCH")
        # An executable target named first runs as add_test would run it: its file, through the
        # build's runner.
        set(command ${ARG_COMMAND})
        list(GET command 0 first)
        if(TARGET ${first})
            list(REMOVE_AT command 0)
            list(PREPEND command ${SEVEN_RUNNER} $<TARGET_FILE:${first}>)
            list(APPEND ARG_HELPERS ${first}) # built where only the test's targets are built
        endif()
        if(kind STREQUAL "BENCH")
            # No import path of the tests': a benchmark finds its modules as it does run by hand.
            list(APPEND ARG_ENVIRONMENT "PYTHONDONTWRITEBYTECODE=1")
            list(APPEND labels bench)
        endif()
    else()
        message(FATAL_ERROR "seven_add_test(${name}): unknown kind ${kind}")
    endif()

    # Every test runs under the guard (scripts/support/test_guard.py): at its own limit, a little
    # inside CTest's, it shows where it waits and is stopped, and whatever it started is stopped
    # with it when it ends, also at the limit.
    if(NOT ARG_TIMEOUT)
        if(kind STREQUAL "UNIT" OR kind STREQUAL "FUZZ")
            set(ARG_TIMEOUT 300)
        else()
            set(ARG_TIMEOUT 600)
        endif()
    endif()
    math(EXPR margin "${ARG_TIMEOUT} / 10")
    if(margin LESS 5)
        set(margin 5)
    endif()
    math(EXPR limit "${ARG_TIMEOUT} - ${margin}")
    set(leave "")
    if(needs_wine)
        # Wine's desktop process, started by whichever program needs it first, serves every
        # program of the prefix: it ends by itself, or with the wine server.
        set(leave --leave "explorer\\.exe /desktop")
    elseif(ARG_WAYLAND)
        # The compositor's keyboard, which a test may unplug and plug in again: the fixture's.
        set(leave --leave "wayland_virtual_keyboard$")
    endif()
    add_test(NAME ${name}
             COMMAND ${SEVEN_PYTHON} ${PROJECT_SOURCE_DIR}/scripts/support/test_guard.py ${limit}
                     ${leave} -- ${command})
    set_tests_properties(${name} PROPERTIES TIMEOUT ${ARG_TIMEOUT})
    if(kind STREQUAL "BENCH")
        # Both the status and the figures: a benchmark that prints nothing has not run.
        set_tests_properties(${name} PROPERTIES PASS_REGULAR_EXPRESSION "${ARG_PRINTS}"
                                                FAIL_REGULAR_EXPRESSION "Traceback|[Ee]rror")
    endif()

    set(fixtures "")
    if(needs_wine)
        list(APPEND fixtures wine xvfb)
        list(APPEND labels wine)
    elseif(ARG_DISPLAY)
        list(APPEND fixtures xvfb)
    endif()
    if(fixtures)
        set_tests_properties(${name} PROPERTIES FIXTURES_REQUIRED "${fixtures}")
    endif()
    if(ARG_DISPLAY)
        # One screen, one pointer, one keyboard focus: display tests take turns.
        set_tests_properties(${name} PROPERTIES RESOURCE_LOCK display)
        list(APPEND labels display)
        list(APPEND ARG_ENVIRONMENT "SEVEN_XVFB_DIR=${SEVEN_XVFB_DIR}")
    endif()
    if(ARG_WAYLAND)
        list(APPEND ARG_HELPERS wayland_virtual_pointer wayland_virtual_keyboard)
        # One output, one pointer, one keyboard focus: compositor tests take turns.
        list(APPEND fixtures sway)
        set_tests_properties(${name} PROPERTIES FIXTURES_REQUIRED "${fixtures}" RESOURCE_LOCK sway)
        list(APPEND labels wayland)
        list(APPEND ARG_ENVIRONMENT "SEVEN_SWAY_DIR=${SEVEN_SWAY_DIR}"
             "SEVEN_VIRTUAL_POINTER=$<TARGET_FILE:wayland_virtual_pointer>")
    endif()
    if(ARG_THREADED)
        list(APPEND labels threaded)
        if(kind STREQUAL "UNIT")
            add_dependencies(threaded_tests ${name})
        endif()
        foreach(target IN LISTS ARG_PROGRAM ARG_HELPERS)
            add_dependencies(threaded_tests ${target})
        endforeach()
    endif()
    list(REMOVE_DUPLICATES labels)
    set_tests_properties(${name} PROPERTIES LABELS "${labels}")
    if(ARG_ENVIRONMENT)
        set_property(TEST ${name} APPEND PROPERTY ENVIRONMENT ${ARG_ENVIRONMENT})
    endif()
endfunction()
