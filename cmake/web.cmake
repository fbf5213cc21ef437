# The web build (Emscripten): pages in build/web/site that any static web server can serve,
# each a program's .js and .wasm with the page around it from web/, and the tests that open them
# in headless Chromium. The web presets give Emscripten's linker NODE_PATH=/usr/share/nodejs,
# where Debian keeps the JavaScript parser its optimiser loads (a Node.js of another origin
# does not look there).

# Two features every browser of the last years has, for the drawing's speed: FbwClear's memset
# as one memory.fill instead of a loop of stores, and a double's conversion to an integer (the
# gradient's every channel of every pixel) as one instruction instead of a guarded sequence.
add_compile_options(-mbulk-memory -mnontrapping-fptoint)
add_link_options(-mbulk-memory -mnontrapping-fptoint)

set(SEVEN_WEB_SITE ${CMAKE_BINARY_DIR}/site)
set(SEVEN_WEB_SOURCE ${PROJECT_SOURCE_DIR}/web)

# The page's style and script, shared by every page; the console page's, shared by the programs
# on the standard streams.
foreach(file page.css page.js console.css console.js)
    configure_file(${SEVEN_WEB_SOURCE}/${file} ${SEVEN_WEB_SITE}/${file} COPYONLY)
endforeach()

# The site's front page: the seven programs, what each does, and the pictures of those that draw.
configure_file(${SEVEN_WEB_SOURCE}/index.html ${SEVEN_WEB_SITE}/index.html COPYONLY)
foreach(picture needlefield trisketch colony)
    configure_file(${PROJECT_SOURCE_DIR}/docs/${picture}.png ${SEVEN_WEB_SITE}/pictures/${picture}.png
                   COPYONLY)
endforeach()

# seven_web_page(<target> [PAGE <template>] [FILES <file>...] [TERMINAL])
# Makes the executable target a page: <target>.html (from web/page.html.in, or the template
# given), .js and .wasm in the site, with the files given beside them. The program
# runs on the page's desktop (web/desktop.js) with one thread; its pauses give the page its
# turn through Asyncify, which only the functions on the way from main to a pause pay for, as
# the linker finds them at the build's own optimisation. A call through a pointer is taken
# never to pause, except in the functions a program names for it (-sASYNCIFY_ADD in its link
# options: the entries of threads that are Asyncify fibers).
#   TERMINAL  the program runs in the page's terminal (web/terminal.js) instead: xterm.js from
#             the npm packages (package-lock.json), shipped in the site beside the pages.
function(seven_web_page target)
    cmake_parse_arguments(ARG "TERMINAL" "PAGE" "FILES" ${ARGN})
    if(NOT ARG_PAGE)
        set(ARG_PAGE ${SEVEN_WEB_SOURCE}/page.html.in)
    endif()
    set(pre ${SEVEN_WEB_SOURCE}/desktop.js)
    set(SEVEN_PAGE_HEAD "")
    if(ARG_TERMINAL)
        set(pre ${SEVEN_WEB_SOURCE}/terminal.js)
        set(SEVEN_PAGE_HEAD
            "<link rel=\"stylesheet\" href=\"xterm.css\">\n<script src=\"xterm.js\"></script>")
        seven_web_xterm()
    endif()
    set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${SEVEN_WEB_SITE}
                                               SUFFIX .js)
    target_link_options(${target} PRIVATE
        -sASYNCIFY -sASYNCIFY_IGNORE_INDIRECT -sEXIT_RUNTIME -sMODULARIZE
        -sEXPORT_NAME=${target} -sENVIRONMENT=web
        "SHELL:--pre-js ${pre}")
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${pre})
    set_property(GLOBAL APPEND PROPERTY SEVEN_WEB_PAGES ${target})
    set(SEVEN_PAGE_PROGRAM ${target})
    configure_file(${ARG_PAGE} ${SEVEN_WEB_SITE}/${target}.html @ONLY)
    foreach(file IN LISTS ARG_FILES)
        get_filename_component(name ${file} NAME)
        configure_file(${file} ${SEVEN_WEB_SITE}/${name} COPYONLY)
    endforeach()
endfunction()

# seven_web_console_page(<target> ABOUT <text>)
# Makes the executable target a page of a program on the standard streams (web/console.html.in):
# standard input from a text box, a picked file or the address, standard output, standard error
# and the exit status shown as they come out. Every run is a fresh instance of the program. ABOUT
# is a sentence or two on what the program does (no semicolon: CMake would cut the text there).
function(seven_web_console_page target)
    cmake_parse_arguments(ARG "" "ABOUT" "" ${ARGN})
    set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${SEVEN_WEB_SITE}
                                               SUFFIX .js)
    # The streams reach the page straight from the C library's buffers (web/console_streams.js),
    # without the runtime's file system, which would make up most of the page's weight.
    target_link_options(${target} PRIVATE
        -sEXIT_RUNTIME -sMODULARIZE -sEXPORT_NAME=${target} -sENVIRONMENT=web -sFILESYSTEM=0
        "SHELL:--js-library ${SEVEN_WEB_SOURCE}/console_streams.js")
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS
                 ${SEVEN_WEB_SOURCE}/console_streams.js)
    set_property(GLOBAL APPEND PROPERTY SEVEN_WEB_PAGES ${target})
    set(SEVEN_PAGE_PROGRAM ${target})
    set(SEVEN_PAGE_ABOUT "${ARG_ABOUT}")
    configure_file(${SEVEN_WEB_SOURCE}/console.html.in ${SEVEN_WEB_SITE}/${target}.html @ONLY)
endfunction()

# The terminal component's script and style, copied into the site from the npm packages that
# scripts/setup installs (npm ci): the pages load nothing from elsewhere.
function(seven_web_xterm)
    set(package ${PROJECT_SOURCE_DIR}/node_modules/@xterm/xterm)
    if(NOT EXISTS ${package}/lib/xterm.js)
        message(FATAL_ERROR "${package} is missing: scripts/setup installs it (npm ci)")
    endif()
    configure_file(${package}/lib/xterm.js ${SEVEN_WEB_SITE}/xterm.js COPYONLY)
    configure_file(${package}/css/xterm.css ${SEVEN_WEB_SITE}/xterm.css COPYONLY)
endfunction()

# The shared browser support and scripts/run --web's headless run (scripts/support/browser.py
# opens the pages in the system's Chromium; ctest --preset web runs them by their label).
if(SEVEN_TESTS)
    seven_add_test(browser_test WEB SCRIPT tests/browser_test.py TIMEOUT 120)
    seven_add_test(web_run_process WEB SCRIPT tests/web_run_process.py TIMEOUT 180)
    seven_add_test(web_package_process WEB SCRIPT tests/web_package_process.py TIMEOUT 300
                   ENVIRONMENT "SEVEN_CPACK=${CMAKE_CPACK_COMMAND}")
endif()
