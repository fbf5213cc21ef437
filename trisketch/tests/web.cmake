# The page in headless Chromium: the white area, its frame and the outlines against the Linux
# build's screen for the same lists (the goldens screen_goldens_process.py keeps), the key, the
# repaint, the refusal and the missing list; and the screen port alone on a small canvas: the
# lines' end pixels, which the outlines hide.
add_executable(trisketch_lines ${CMAKE_CURRENT_LIST_DIR}/lines_web.cpp)
seven_ports(trisketch_lines ${CMAKE_CURRENT_LIST_DIR}/../screen)
target_link_libraries(trisketch_lines PRIVATE trisketch_logic)
seven_web_page(trisketch_lines PAGE ${CMAKE_CURRENT_LIST_DIR}/lines.html.in)
seven_add_test(trisketch_web_screen_process WEB SCRIPT web_screen_process.py TIMEOUT 300)
