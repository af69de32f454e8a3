# cmake -DQB_FUZZ_FOLDER=FOLDER -P ListHarnesses.cmake: prints each fuzz harness under FOLDER as
# fuzz/CMakeLists.txt builds and registers them (Harnesses.cmake), one path a line, on stdout.
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/Harnesses.cmake)
qb_fuzz_harnesses(${QB_FUZZ_FOLDER} harnesses)
foreach(harness IN LISTS harnesses)
    execute_process(COMMAND ${CMAKE_COMMAND} -E echo ${harness})
endforeach()
