# Shared build rules: warnings, sanitizers, output folders and the helpers that
# declare libraries, programs, tests, benchmarks and fuzz targets.

# Every program and library lands in one folder, as the suite's install folder did.
set(LL_BIN_DIR ${CMAKE_BINARY_DIR}/bin)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${LL_BIN_DIR})
set(CMAKE_LIBRARY_OUTPUT_DIRECTORY ${LL_BIN_DIR})
set(CMAKE_BUILD_RPATH ${LL_BIN_DIR})

add_compile_options(-Wall -Wextra)
if(LL_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()
if(LL_FUZZ)
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()

find_package(Threads REQUIRED)

# ll_library(name SOURCES ... [DEPS ...] [PRIVATE_DEPS ...])
# A shared library of the suite; headers are included by their path from the
# source root ("platform/suiteio/files.h").
function(ll_library name)
  cmake_parse_arguments(A "" "" "SOURCES;DEPS;PRIVATE_DEPS" ${ARGN})
  add_library(${name} SHARED ${A_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${A_DEPS} PRIVATE ${A_PRIVATE_DEPS})
endfunction()

# ll_program(name SOURCES ... [DEPS ...])
function(ll_program name)
  cmake_parse_arguments(A "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${A_DEPS})
endfunction()

# ll_test(name SOURCES ... [DEPS ...])
# A GoogleTest executable; each test runs with a fresh suite home of its own
# (the fixtures in tests/support make one per test).
function(ll_test name)
  cmake_parse_arguments(A "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${A_DEPS} lltestsupport GTest::gtest GTest::gmock)
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "LL_BIN_DIR=${LL_BIN_DIR};TOV_HOME=${CMAKE_BINARY_DIR}/testhome;XDG_RUNTIME_DIR=${CMAKE_BINARY_DIR}/testrun")
endfunction()

# ll_bench(name SOURCES ... [DEPS ...])
function(ll_bench name)
  cmake_parse_arguments(A "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${A_DEPS} benchmark::benchmark)
endfunction()

# ll_fuzz(name SOURCES ... [DEPS ...]) — built only with LL_FUZZ (clang).
function(ll_fuzz name)
  if(NOT LL_FUZZ)
    return()
  endif()
  cmake_parse_arguments(A "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${A_DEPS})
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
endfunction()
