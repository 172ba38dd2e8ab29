# Shared build rules: warnings, sanitizers, output folders and the helpers that
# declare libraries, programs, tests, benchmarks and fuzz targets.

# Every program and library lands in one folder, as the suite's install folder did.
set(LL_BIN_DIR ${CMAKE_BINARY_DIR}/bin)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${LL_BIN_DIR})
set(CMAKE_LIBRARY_OUTPUT_DIRECTORY ${LL_BIN_DIR})
set(CMAKE_BUILD_RPATH ${LL_BIN_DIR})

add_compile_options(-Wall -Wextra)

# A shared library exports only what its headers mark with the library's
# export macro (platform/base/export.h); everything else stays inside it.
set(CMAKE_C_VISIBILITY_PRESET hidden)
set(CMAKE_CXX_VISIBILITY_PRESET hidden)
set(CMAKE_VISIBILITY_INLINES_HIDDEN ON)
if(LL_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()
if(LL_FUZZ)
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()

# The portable twins of the vector and threaded paths, so that the tests can
# hold them to the same results.
if(LL_PORTABLE)
  add_compile_definitions(LL_PORTABLE=1)
endif()

find_package(Threads REQUIRED)

# The texts every binary's version block carries; the versions are the project's.
set(LL_VERSION_COMPANY "Ledgerline developers")
set(LL_VERSION_PRODUCT "Ledgerline")
set(LL_VERSION_COPYRIGHT "Copyright (C) 2024 Ledgerline developers")

# ll_version_block(target kind [description])
# Gives the target its version block in the ELF section ".tovversion": the
# project's version as file and product version, flags DEBUG when built
# without NDEBUG, and a file description that defaults to the upper-cased
# target name and its kind ("TAMBUR32 program").
function(ll_version_block target kind)
  set(description "${ARGN}")
  if("${description}" STREQUAL "")
    string(TOUPPER "${target}" upper)
    set(description "${upper} ${kind}")
  endif()
  set(tweak ${PROJECT_VERSION_TWEAK})
  if("${tweak}" STREQUAL "")
    set(tweak 0)
  endif()
  math(EXPR LL_VB_MS "(${PROJECT_VERSION_MAJOR} << 16) | ${PROJECT_VERSION_MINOR}")
  math(EXPR LL_VB_LS "(${PROJECT_VERSION_PATCH} << 16) | ${tweak}")
  set(LL_VB_TARGET ${target})
  set(LL_VB_VERSION "${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.${PROJECT_VERSION_PATCH}.${tweak}")
  set(LL_VB_COMMENTS "Built with ${CMAKE_CXX_COMPILER_ID} ${CMAKE_CXX_COMPILER_VERSION}, ${CMAKE_BUILD_TYPE}")
  foreach(text COMPANY PRODUCT COPYRIGHT DESCRIPTION COMMENTS)
    if(text STREQUAL "DESCRIPTION")
      set(value "${description}")
    elseif(text STREQUAL "COMMENTS")
      set(value "${LL_VB_COMMENTS}")
    else()
      set(value "${LL_VERSION_${text}}")
    endif()
    string(REPLACE "\\" "\\\\" value "${value}")
    string(REPLACE "\"" "\\\"" value "${value}")
    set(LL_VB_${text} "${value}")
  endforeach()
  set(generated ${CMAKE_CURRENT_BINARY_DIR}/${target}_versionblock.cpp)
  configure_file(${PROJECT_SOURCE_DIR}/cmake/versionblock.cpp.in ${generated} @ONLY)
  target_sources(${target} PRIVATE ${generated})
endfunction()

# ll_library(name SOURCES ... [DEPS ...] [PRIVATE_DEPS ...] [DESCRIPTION text])
# A shared library of the suite; headers are included by their path from the
# source root ("platform/suiteio/files.h"). DESCRIPTION is the file
# description of its version block.
function(ll_library name)
  cmake_parse_arguments(A "" "DESCRIPTION" "SOURCES;DEPS;PRIVATE_DEPS" ${ARGN})
  add_library(${name} SHARED ${A_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${A_DEPS} PRIVATE ${A_PRIVATE_DEPS})
  ll_version_block(${name} library "${A_DESCRIPTION}")
endfunction()

# ll_program(name SOURCES ... [DEPS ...] [DESCRIPTION text])
function(ll_program name)
  cmake_parse_arguments(A "" "DESCRIPTION" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${A_DEPS})
  ll_version_block(${name} program "${A_DESCRIPTION}")
endfunction()

# ll_test(name SOURCES ... [DEPS ...] [DESKTOP])
# A GoogleTest executable; each test runs with a fresh suite home of its own
# (the fixtures in tests/support make one per test). A DESKTOP program runs
# whole as one ctest test on an X server of its own with a window manager
# (tests/support/x11/xsession), and is skipped where those are not installed.
function(ll_test name)
  cmake_parse_arguments(A "DESKTOP" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${A_DEPS} lltestsupport GTest::gtest GTest::gmock)
  set(environment "LL_BIN_DIR=${LL_BIN_DIR};TOV_HOME=${CMAKE_BINARY_DIR}/testhome;XDG_RUNTIME_DIR=${CMAKE_BINARY_DIR}/testrun")
  if(A_DESKTOP)
    add_test(NAME ${name} COMMAND ${PROJECT_SOURCE_DIR}/tests/support/x11/xsession $<TARGET_FILE:${name}>)
    set_tests_properties(${name} PROPERTIES SKIP_RETURN_CODE 77 ENVIRONMENT "${environment}")
  else()
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST PROPERTIES ENVIRONMENT "${environment}")
  endif()
endfunction()

# ll_standin(name)
# A stand-in for a suite program, built under that executable name into
# ${CMAKE_BINARY_DIR}/standins, for tests that start programs by name: a Qt
# program on the suite program base with a main window (see
# tests/support/standin.cpp).
function(ll_standin name)
  find_package(Qt6 REQUIRED COMPONENTS Widgets)
  add_executable(standin_${name} ${PROJECT_SOURCE_DIR}/tests/support/standin.cpp)
  set_target_properties(standin_${name} PROPERTIES OUTPUT_NAME ${name}
    RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/standins)
  target_include_directories(standin_${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(standin_${name} PRIVATE tovui Qt6::Widgets)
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
