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

# The page's style and scripts, shared by every page (program.js: the contract between a page and
# its program); the console page's, shared by the programs on the standard streams. The page
# scripts are JavaScript modules, and so are the programs' own scripts (-sEXPORT_ES6).
foreach(file page.css page.js program.js console.css console.js console_worker.js bytes_shown.js)
    configure_file(${SEVEN_WEB_SOURCE}/${file} ${SEVEN_WEB_SITE}/${file} COPYONLY)
endforeach()

# seven_web_library(<target> <file.js>): links a JavaScript library (Emscripten's library
# mechanism: functions the C++ side declares extern "C", and what they depend on) into whatever
# links the target.
function(seven_web_library target file)
    target_link_options(${target} INTERFACE "SHELL:--js-library ${file}")
    set_property(TARGET ${target} APPEND PROPERTY INTERFACE_LINK_DEPENDS ${file})
endfunction()

# The page's desktop (web/desktop.js), which the window programs and their window side stand on.
add_library(seven_web_desktop INTERFACE)
seven_web_library(seven_web_desktop ${SEVEN_WEB_SOURCE}/desktop.js)

# The site's front page: the seven programs, what each does, and the pictures of those that draw.
configure_file(${SEVEN_WEB_SOURCE}/index.html ${SEVEN_WEB_SITE}/index.html COPYONLY)
foreach(picture needlefield trisketch colony)
    configure_file(${PROJECT_SOURCE_DIR}/docs/${picture}.png ${SEVEN_WEB_SITE}/pictures/${picture}.png
                   COPYONLY)
endforeach()

# seven_web_page(<target> [PAGE <template>] [FILES <file>...] [TERMINAL] [FIBERS])
# Makes the executable target a page: <target>.html (from web/page.html.in, or the template
# given), .js (a JavaScript module) and .wasm in the site, with the files given beside them. The
# program runs with one thread, on what the page gives it (web/program.js: a window program on
# its desktop, through the libraries it links); its pauses give the page its turn through
# Asyncify, which only the functions on the way from main to a pause pay for (calls through
# pointers never pause).
#   TERMINAL  the program runs in the page's terminal (web/terminal.js): xterm.js from
#             the npm packages (package-lock.json), shipped in the site beside the pages.
#   FIBERS    the program's threads are Asyncify fibers, whose bodies are called through
#             pointers and pause: calls through pointers are instrumented too.
function(seven_web_page target)
    cmake_parse_arguments(ARG "TERMINAL;FIBERS" "PAGE" "FILES" ${ARGN})
    if(NOT ARG_PAGE)
        set(ARG_PAGE ${SEVEN_WEB_SOURCE}/page.html.in)
    endif()
    set(SEVEN_PAGE_HEAD "")
    set(SEVEN_PAGE_KIND desktop)
    set(SEVEN_PAGE_KEYS "")
    if(ARG_TERMINAL)
        set(SEVEN_PAGE_KIND terminal)
        # The keys a phone's keyboard lacks, and a field whose typing goes to the program.
        set(SEVEN_PAGE_KEYS "<p id=\"keys\" hidden><button id=\"key-escape\" type=\"button\">ESC</button>
<label>Type keys for the program: <input id=\"key-type\" type=\"text\" size=\"6\"
 autocomplete=\"off\" autocapitalize=\"off\" spellcheck=\"false\"></label></p>")
        set(SEVEN_PAGE_HEAD
            "<link rel=\"stylesheet\" href=\"xterm.css\">\n<script src=\"xterm.js\"></script>")
        seven_web_xterm()
        target_link_options(${target} PRIVATE
                            "SHELL:--js-library ${SEVEN_WEB_SOURCE}/terminal.js")
        set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${SEVEN_WEB_SOURCE}/terminal.js)
    endif()
    set(asyncify -sASYNCIFY)
    if(NOT ARG_FIBERS)
        list(APPEND asyncify -sASYNCIFY_IGNORE_INDIRECT)
    endif()
    set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${SEVEN_WEB_SITE}
                                               SUFFIX .js)
    target_link_options(${target} PRIVATE
        ${asyncify} -sEXIT_RUNTIME -sMODULARIZE -sEXPORT_ES6 -sENVIRONMENT=web)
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
# and the exit status. Every run is a fresh instance of the program in a worker of its own
# (web/console_worker.js). ABOUT is a sentence or two on what the program does (no semicolon:
# CMake would cut the text there).
function(seven_web_console_page target)
    cmake_parse_arguments(ARG "" "ABOUT" "" ${ARGN})
    set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${SEVEN_WEB_SITE}
                                               SUFFIX .js)
    # The streams reach the page straight from the C library's buffers (web/console_streams.js),
    # without the runtime's file system, which would make up most of the page's weight.
    target_link_options(${target} PRIVATE
        -sEXIT_RUNTIME -sMODULARIZE -sEXPORT_ES6 -sENVIRONMENT=worker -sFILESYSTEM=0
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
    # A program that aborts, on a page of the standard streams: what the tests give a fault.
    add_executable(seven_abort ${PROJECT_SOURCE_DIR}/tests/abort_web.cpp)
    seven_web_console_page(seven_abort ABOUT "Writes a line, then aborts: a test's program.")
    seven_add_test(browser_test WEB SCRIPT tests/browser_test.py TIMEOUT 120)
    seven_add_test(web_access_process WEB SCRIPT tests/web_access_process.py TIMEOUT 180)

    # The browser's benchmarks, once briefly (labels web and bench): they still run and print
    # their figures. Their native side is the native preset's build, which the test command
    # builds before this one.
    set(native "SEVEN_NATIVE_BUILD=${PROJECT_SOURCE_DIR}/build/native")
    seven_add_test(web_draw_bench BENCH
                   COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/bench/web_draw.py --brief
                   PRINTS "needle frame, fastest: browser [0-9.]+ us, native [0-9.]+ us.*present"
                   LABELS web TIMEOUT 180 ENVIRONMENT ${native} "SEVEN_WEB_SITE=${SEVEN_WEB_SITE}")
    seven_add_test(web_colony_bench BENCH
                   COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/bench/web_colony.py --brief
                   PRINTS "bacteria at 90% pace in the page: [0-9]+" LABELS web TIMEOUT 180
                   ENVIRONMENT "SEVEN_WEB_SITE=${SEVEN_WEB_SITE}")
    seven_add_test(web_streams_bench BENCH
                   COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/bench/web_streams.py --brief
                   PRINTS "echotwice +1 MB: page [0-9.]+ s, native.*\nprimes +1 MB: page"
                   LABELS web TIMEOUT 300 ENVIRONMENT ${native} "SEVEN_WEB_SITE=${SEVEN_WEB_SITE}")
    seven_add_test(web_run_process WEB SCRIPT tests/web_run_process.py TIMEOUT 900)
    seven_add_test(web_package_process WEB SCRIPT tests/web_package_process.py TIMEOUT 600
                   ENVIRONMENT "SEVEN_CPACK=${CMAKE_CPACK_COMMAND}")
endif()
