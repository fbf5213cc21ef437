# The web build (Emscripten): pages in build/web/site that any static web server can serve,
# each a program's .js and .wasm with the page around it from web/, and the tests that open them
# in headless Chromium. The web presets give Emscripten's linker NODE_PATH=/usr/share/nodejs,
# where Debian keeps the JavaScript parser its optimiser loads (a Node.js of another origin
# does not look there).

set(SEVEN_WEB_SITE ${CMAKE_BINARY_DIR}/site)
set(SEVEN_WEB_SOURCE ${PROJECT_SOURCE_DIR}/web)

# The page's style and scripts, shared by every page (program.js: the contract between a page and
# its program); the console page's, shared by the programs on the standard streams. The page
# scripts are JavaScript modules, and so are the programs' own scripts (-sEXPORT_ES6).
foreach(file page.css page.js program.js console.css console.js console_worker.js bytes_shown.js)
    configure_file(${SEVEN_WEB_SOURCE}/${file} ${SEVEN_WEB_SITE}/${file} COPYONLY)
endforeach()

# The page's terminal (web/terminal.js) with the console's colours (web/console_palette.json)
# as its theme: xterm.js names the colours by the terminal's numbers, where red and blue trade
# places with the console's.
file(READ ${SEVEN_WEB_SOURCE}/console_palette.json palette)
set(theme_names black blue green cyan red magenta yellow white)
set(SEVEN_TERMINAL_THEME "{")
foreach(n RANGE 15)
    string(JSON colour GET "${palette}" colours ${n})
    math(EXPR dark "${n} % 8")
    list(GET theme_names ${dark} name)
    if(n GREATER_EQUAL 8)
        string(SUBSTRING ${name} 0 1 first)
        string(TOUPPER ${first} first)
        string(SUBSTRING ${name} 1 -1 rest)
        set(name "bright${first}${rest}")
    endif()
    string(APPEND SEVEN_TERMINAL_THEME "\"${name}\": \"${colour}\", ")
    if(n EQUAL 0)
        set(background ${colour})
    elseif(n EQUAL 7)
        set(foreground ${colour})
    endif()
endforeach()
string(APPEND SEVEN_TERMINAL_THEME
       "\"background\": \"${background}\", \"foreground\": \"${foreground}\", "
       "\"cursor\": \"${foreground}\"}")
set(SEVEN_WEB_TERMINAL_JS ${CMAKE_BINARY_DIR}/web/terminal.js)
configure_file(${SEVEN_WEB_SOURCE}/terminal.js ${SEVEN_WEB_TERMINAL_JS} @ONLY)

# The page's desktop (web/desktop.js), which the window programs and their window side stand on.
add_library(seven_web_desktop INTERFACE)
seven_web_library(seven_web_desktop ${SEVEN_WEB_SOURCE}/desktop.js)

# The site's front page: the programs (programs.txt), what each does, and the pictures of those
# that show something (docs/<name>.png).
set(SEVEN_INDEX_ROWS "")
foreach(program IN LISTS SEVEN_PROGRAMS)
    set(about "${SEVEN_ABOUT_${program}}")
    string(REPLACE "&" "&amp;" about "${about}")
    string(REPLACE "<" "&lt;" about "${about}")
    set(picture "")
    if(EXISTS ${PROJECT_SOURCE_DIR}/docs/${program}.png)
        configure_file(${PROJECT_SOURCE_DIR}/docs/${program}.png
                       ${SEVEN_WEB_SITE}/pictures/${program}.png COPYONLY)
        set(shows_window "window")
        set(shows_screen "drawing on the screen")
        set(shows_console "console")
        set(picture "<a href=\"${program}.html\"><img src=\"pictures/${program}.png\" alt=\"${program}'s ${shows_${SEVEN_KIND_${program}}}\"></a>")
    endif()
    string(APPEND SEVEN_INDEX_ROWS "<tr>\n<td><a href=\"${program}.html\">${program}</a></td>\n"
                                   "<td>${about}</td>\n<td>${picture}</td>\n</tr>\n")
endforeach()
configure_file(${SEVEN_WEB_SOURCE}/index.html.in ${SEVEN_WEB_SITE}/index.html @ONLY)

# seven_web_page(<target> [PAGE <template>] [FILES <file>...] [EXAMPLES <file>...] [TERMINAL])
# Makes the executable target a page: <target>.html (from web/page.html.in, or the template
# given), .js (a JavaScript module) and .wasm in the site, with the files given beside them and
# the examples in the site's lists/ folder (the template's @SEVEN_PAGE_EXAMPLES@: an option for
# each). The program runs with one thread, on what the page gives it (web/program.js: a window
# program on its desktop, through the libraries it links); its pauses give the page its turn
# through Asyncify, which only the functions on the way from main to a pause pay for, as the
# linker finds them at the build's own optimisation. A call through a pointer is taken never to
# pause, except in the functions a program names for it (-sASYNCIFY_ADD in its link options:
# the entries of threads that are Asyncify fibers).
#   TERMINAL  the program runs in the page's terminal (web/terminal.js): xterm.js from
#             the npm packages (package-lock.json), shipped in the site beside the pages.
function(seven_web_page target)
    cmake_parse_arguments(ARG "TERMINAL" "PAGE" "FILES;EXAMPLES" ${ARGN})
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
        seven_web_library(${target} ${SEVEN_WEB_TERMINAL_JS})
    endif()
    set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${SEVEN_WEB_SITE}
                                               SUFFIX .js)
    target_link_options(${target} PRIVATE
        -sASYNCIFY -sASYNCIFY_IGNORE_INDIRECT -sEXIT_RUNTIME -sMODULARIZE -sEXPORT_ES6
        -sENVIRONMENT=web)
    set_property(GLOBAL APPEND PROPERTY SEVEN_WEB_PAGES ${target})
    set(SEVEN_PAGE_PROGRAM ${target})
    set(SEVEN_PAGE_EXAMPLES "")
    foreach(example IN LISTS ARG_EXAMPLES)
        get_filename_component(name ${example} NAME_WE)
        configure_file(${example} ${SEVEN_WEB_SITE}/lists/${name}.txt COPYONLY)
        string(APPEND SEVEN_PAGE_EXAMPLES "<option>${name}</option>\n")
    endforeach()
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
