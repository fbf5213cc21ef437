# The drawing's speed in a page (bench/web_draw.py opens it in headless Chromium).
add_executable(fbw_draw_bench_web ${CMAKE_CURRENT_LIST_DIR}/draw_bench_web.cpp)
target_link_libraries(fbw_draw_bench_web PRIVATE fbw fbw_internal)
seven_web_page(fbw_draw_bench_web)
