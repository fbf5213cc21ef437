# Install rules for the seven programs and the release archives CPack makes of them: a ZIP of
# the Windows .exe files (runtimes linked in, nothing beside them) and a tar.gz of the Linux
# programs, each with a short text on how to run every program (the programs of programs.txt) and
# the licence. scripts/package builds both. The web build's archive is its site as one
# folder, which runs unpacked from any static web server.

if(EMSCRIPTEN)
    # Every page of the programs and what the pages share; the pages of tests and benchmarks
    # (pages too, but not programs) stay out.
    get_property(pages GLOBAL PROPERTY SEVEN_WEB_PAGES)
    set(left_out "")
    foreach(page IN LISTS pages)
        if(NOT page IN_LIST SEVEN_PROGRAMS)
            list(APPEND left_out PATTERN "${page}.*" EXCLUDE)
        endif()
    endforeach()
    install(DIRECTORY ${SEVEN_WEB_SITE}/ DESTINATION . ${left_out})
    install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION . RENAME LICENSE.txt)
    set(CPACK_GENERATOR ZIP)
    set(CPACK_SYSTEM_NAME web)
elseif(WIN32)
    # A Windows user unpacks one folder: the programs and the text side by side.
    set(program_destination .)
    set(text_destination .)
    set(newline_style WIN32)
    set(CPACK_GENERATOR ZIP)
    set(CPACK_SYSTEM_NAME win32)
else()
    # The usual places (bin, share/doc/seven), which a packager may move.
    include(GNUInstallDirs)
    set(program_destination ${CMAKE_INSTALL_BINDIR})
    set(text_destination ${CMAKE_INSTALL_DOCDIR})
    set(newline_style UNIX)
    set(CPACK_GENERATOR TGZ)
    set(CPACK_SYSTEM_NAME linux-${CMAKE_SYSTEM_PROCESSOR})
endif()

if(NOT EMSCRIPTEN)
    install(TARGETS ${SEVEN_PROGRAMS} RUNTIME DESTINATION ${program_destination})
    # What RUNNING.txt says differs between the two archives in a few places.
    if(WIN32)
        set(SEVEN_RUNNING_ALONE "Each program is one .exe file that runs on its own; none needs another, an\ninstaller or any DLL beside it (the runtimes are linked in).")
        set(SEVEN_RUNNING_STREAMS "The standard streams are text streams, as on Windows: a line feed is written as CR LF,\nCR LF is read as a line feed, and a byte 0x1A (Ctrl+Z) ends the input.")
        set(SEVEN_END_OF_INPUT "Ctrl+Z, then Enter")
        set(SEVEN_RUNNING_COLONY_ESC "\n    (Under Wine in a Linux terminal, Wine's console holds a single ESC back,\n    waiting for the rest of a key sequence: press ESC twice there.)")
    else()
        set(SEVEN_RUNNING_ALONE "Each program is one file; none needs another or an installer. They do use the\nsystem's shared libraries, which a desktop Linux has: the C and C++ runtimes (libc,\nlibstdc++), X11's client libraries (libX11, libXext, libXi: needlefield; libX11: trisketch),\nWayland's (libwayland-client: needlefield, trisketch; libxkbcommon and the window frame\nlibrary libdecor-0: needlefield) and the terminal description library (libtinfo: colony,\ntrisketch). needlefield and trisketch show on a Wayland desktop when WAYLAND_DISPLAY names\na compositor that answers, on X otherwise (empty WAYLAND_DISPLAY= before the command\nchooses X on a Wayland desktop).")
        set(SEVEN_RUNNING_STREAMS "The standard streams carry bytes as they are: lines end with a line feed.")
        set(SEVEN_END_OF_INPUT "Ctrl+D at the start of a line")
        set(SEVEN_RUNNING_COLONY_ESC "")
    endif()
    # Each program's description (programs.txt), wrapped and indented under its name, in ASCII.
    foreach(program IN LISTS SEVEN_PROGRAMS)
        string(REPLACE "×" "x" about "${SEVEN_ABOUT_${program}}")
        string(REPLACE " " ";" words "${about}")
        set(text "")
        set(line "   ")
        foreach(word IN LISTS words)
            string(LENGTH "${line} ${word}" length)
            if(length GREATER 92)
                string(APPEND text "${line}\n")
                set(line "   ")
            endif()
            string(APPEND line " ${word}")
        endforeach()
        set(SEVEN_RUNNING_ABOUT_${program} "${text}${line}")
    endforeach()
    # Twice: the values above hold line breaks of their own, which only a second pass over the
    # lines gives the archive's line ends.
    configure_file(${PROJECT_SOURCE_DIR}/packaging/RUNNING.txt ${CMAKE_BINARY_DIR}/RUNNING.txt.lines
                   @ONLY)
    configure_file(${CMAKE_BINARY_DIR}/RUNNING.txt.lines ${CMAKE_BINARY_DIR}/RUNNING.txt
                   NEWLINE_STYLE ${newline_style} @ONLY)
    install(FILES ${CMAKE_BINARY_DIR}/RUNNING.txt DESTINATION ${text_destination})
    # The licence, with the archive's line ends too.
    configure_file(${PROJECT_SOURCE_DIR}/LICENSE ${CMAKE_BINARY_DIR}/LICENSE.txt
                   NEWLINE_STYLE ${newline_style})
    install(FILES ${CMAKE_BINARY_DIR}/LICENSE.txt DESTINATION ${text_destination})
endif()

set(CPACK_PACKAGE_NAME seven)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Seven small programs for 32-bit Windows, with a Linux port")
set(CPACK_PACKAGE_FILE_NAME seven-${PROJECT_VERSION}-${CPACK_SYSTEM_NAME})
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/package)
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
set(CPACK_STRIP_FILES ON)
include(CPack)
