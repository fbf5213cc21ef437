# What the console exercises share. Each program compiles in a copy of its own, as the
# exercises link nothing of one another.
set(EXERCISES_SHARED_DIR ${CMAKE_CURRENT_LIST_DIR})
if(WIN32)
    set(EXERCISES_PORT win32)
else()
    set(EXERCISES_PORT posix)
endif()

# exercise_standard_streams(<program>): the reporting of failed reads and writes on the
# standard streams.
function(exercise_standard_streams program)
    target_sources(${program} PRIVATE ${EXERCISES_SHARED_DIR}/standard_streams.cpp
                                      ${EXERCISES_SHARED_DIR}/standard_streams_${EXERCISES_PORT}.cpp)
    target_include_directories(${program} PRIVATE ${EXERCISES_SHARED_DIR})
endfunction()

# exercise_memory_streams(<test>): streams over bytes in memory, for tests and fuzz targets.
function(exercise_memory_streams test)
    target_sources(${test} PRIVATE ${EXERCISES_SHARED_DIR}/memory_streams_${EXERCISES_PORT}.cpp)
    target_include_directories(${test} PRIVATE ${EXERCISES_SHARED_DIR})
endfunction()
