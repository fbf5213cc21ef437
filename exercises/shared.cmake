# What the console exercises share. Each program compiles in a copy of its own, as the
# exercises link nothing of one another.
set(EXERCISES_SHARED_DIR ${CMAKE_CURRENT_LIST_DIR})

# exercise_standard_streams(<program>): the reporting of failed reads and writes on the
# standard streams (on a page, the POSIX one: the page's streams never refuse a write).
function(exercise_standard_streams program)
    target_sources(${program} PRIVATE ${EXERCISES_SHARED_DIR}/standard_streams.cpp)
    seven_ports(${program} ${EXERCISES_SHARED_DIR}/standard_streams)
    target_include_directories(${program} PRIVATE ${EXERCISES_SHARED_DIR})
endfunction()

# exercise_memory_streams(<test>): streams over bytes in memory, for tests and fuzz targets (the
# test-only code lives with the tests, in tests/streams/).
function(exercise_memory_streams test)
    seven_ports(${test} ${PROJECT_SOURCE_DIR}/tests/streams/memory_streams)
    target_include_directories(${test} PRIVATE ${PROJECT_SOURCE_DIR}/tests/streams)
endfunction()
