# The page in headless Chromium: the demo as a user meets it, and one frame drawn for a cursor
# the address gives, against the goldens the native and the Windows build match.
add_executable(needlefield_frame ${CMAKE_CURRENT_LIST_DIR}/frame_web.cpp
                                 ${CMAKE_CURRENT_LIST_DIR}/../desktop_web.cpp)
target_link_libraries(needlefield_frame PRIVATE needlefield_logic fbw)
seven_web_page(needlefield_frame)
seven_add_test(needlefield_web_frames_process WEB SCRIPT web_frames_process.py TIMEOUT 120)
seven_add_test(needlefield_web_page_process WEB SCRIPT web_page_process.py TIMEOUT 300)
