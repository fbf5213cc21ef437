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

# The page's style and script, shared by every page.
foreach(file page.css page.js)
    configure_file(${SEVEN_WEB_SOURCE}/${file} ${SEVEN_WEB_SITE}/${file} COPYONLY)
endforeach()

# seven_web_page(<target> [TERMINAL] [FIBERS])
# Makes the executable target a page: <target>.html, .js and .wasm in the site. The program
# runs on the page's desktop (web/desktop.js) with one thread; its pauses give the page its
# turn through Asyncify, which only the functions on the way from main to a pause pay for
# (calls through pointers never pause).
#   TERMINAL  the program runs in the page's terminal (web/terminal.js) instead: xterm.js from
#             the npm packages (package-lock.json), shipped in the site beside the pages.
#   FIBERS    the program's threads are Asyncify fibers, whose bodies are called through
#             pointers and pause: calls through pointers are instrumented too.
function(seven_web_page target)
    cmake_parse_arguments(ARG "TERMINAL;FIBERS" "" "" ${ARGN})
    set(pre ${SEVEN_WEB_SOURCE}/desktop.js)
    set(SEVEN_PAGE_HEAD "")
    if(ARG_TERMINAL)
        set(pre ${SEVEN_WEB_SOURCE}/terminal.js)
        set(SEVEN_PAGE_HEAD
            "<link rel=\"stylesheet\" href=\"xterm.css\">\n<script src=\"xterm.js\"></script>")
        seven_web_xterm()
    endif()
    set(asyncify -sASYNCIFY)
    if(NOT ARG_FIBERS)
        list(APPEND asyncify -sASYNCIFY_IGNORE_INDIRECT)
    endif()
    set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${SEVEN_WEB_SITE}
                                               SUFFIX .js)
    target_link_options(${target} PRIVATE
        ${asyncify} -sEXIT_RUNTIME -sMODULARIZE
        -sEXPORT_NAME=${target} -sENVIRONMENT=web
        "SHELL:--pre-js ${pre}")
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${pre})
    set(SEVEN_PAGE_PROGRAM ${target})
    configure_file(${SEVEN_WEB_SOURCE}/page.html.in ${SEVEN_WEB_SITE}/${target}.html @ONLY)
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
endif()
