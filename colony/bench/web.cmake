# Not a test: bench/web_colony.py opens it in headless Chromium.
add_executable(colony_bench_web ${CMAKE_CURRENT_LIST_DIR}/bench_web.cpp)
target_link_libraries(colony_bench_web PRIVATE colony_core)
seven_web_page(colony_bench_web TERMINAL)
