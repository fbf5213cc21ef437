# The web build's tests of what the pages share: the browser support and scripts/run --web's
# headless run (scripts/support/browser.py opens the pages in the system's Chromium; ctest
# --preset web runs them by their label), the pages' accessibility, the site's archive.

# A program that aborts, on a page of the standard streams: what the tests give a fault.
add_executable(seven_abort ${CMAKE_CURRENT_LIST_DIR}/abort_web.cpp)
seven_web_console_page(seven_abort ABOUT "Writes a line, then aborts: a test's program.")
seven_add_test(browser_test WEB SCRIPT browser_test.py TIMEOUT 120)
seven_add_test(web_access_process WEB SCRIPT web_access_process.py TIMEOUT 180)
seven_add_test(web_run_process WEB SCRIPT web_run_process.py TIMEOUT 900)
seven_add_test(web_package_process WEB SCRIPT web_package_process.py TIMEOUT 600
               ENVIRONMENT "SEVEN_CPACK=${CMAKE_CPACK_COMMAND}")

# The browser's benchmarks, once briefly (labels web and bench): they still run and print their
# figures. Their native side is the native preset's build, which the test command builds before
# this one.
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
