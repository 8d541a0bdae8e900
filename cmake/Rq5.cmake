# Shared build rules of the project.

add_library(rq5_warnings INTERFACE)
target_compile_options(rq5_warnings INTERFACE -Wall -Wextra)
if(RQ5_WERROR)
  target_compile_options(rq5_warnings INTERFACE -Werror)
endif()

if(RQ5_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()
# A fuzz build instruments every library, not only the targets' own
# sources: the libraries the targets link (the kernel, the platform, the
# components they load) then guide the fuzzer and are checked by the
# sanitizers too. The targets themselves add the fuzzer's main at link time.
if(RQ5_FUZZ)
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()
if(RQ5_TSAN)
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
endif()

# Adds every listed folder of the source tree that exists and has a CMakeLists.txt.
function(rq5_add_subdirectories_if_present)
  foreach(dir IN LISTS ARGN)
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/CMakeLists.txt)
      add_subdirectory(${dir})
    endif()
  endforeach()
endfunction()

# Adds every immediate subfolder of the current folder that has a CMakeLists.txt,
# so that a new component or test folder needs no edit of its parent.
function(rq5_add_all_subdirectories)
  file(GLOB children LIST_DIRECTORIES true RELATIVE ${CMAKE_CURRENT_SOURCE_DIR}
       ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT children)
  foreach(child IN LISTS children)
    if(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/${child}
       AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${child}/CMakeLists.txt)
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()

# A component library: a real shared library named as the game knows it
# (KoraCanvas.so for "KoraCanvas.dll"), exporting CreateInstance only.
function(rq5_component_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name} SHARED ${ARG_SOURCES})
  set_target_properties(${name} PROPERTIES PREFIX "" OUTPUT_NAME ${name}
    CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
  target_link_libraries(${name} PRIVATE rq5_warnings rq5_interfaces ${ARG_LIBS})
endfunction()

# The tests whose subject is a thread (label "tsan"): scripts/test --tsan
# builds only this target and runs only that label under ThreadSanitizer.
add_custom_target(rq5_tsan_tests)

# A GoogleTest executable registered with CTest test by test. LABELS threads
# marks tests that run threads of their own; tsan, one label only (discovered
# tests take no list), those whose subject is a thread, built by
# rq5_tsan_tests. TIMEOUT (seconds) overrides ctest's --timeout for a test
# that must run long.
# OWN_FOLDER: a program that finds files beside itself (a kernel's data banks
# and save slots) runs its tests placed in a scratch folder of its own with
# the sample data, never from the build's bin/ (tests/support/own_program_folder.h).
function(rq5_test name)
  cmake_parse_arguments(ARG "OWN_FOLDER" "TIMEOUT" "SOURCES;LIBS;DEPENDS;LABELS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  if(ARG_OWN_FOLDER)
    target_link_libraries(${name} PRIVATE rq5_warnings rq5own_folder_main GTest::gmock ${ARG_LIBS})
  else()
    target_link_libraries(${name} PRIVATE rq5_warnings GTest::gtest_main GTest::gmock ${ARG_LIBS})
  endif()
  if(ARG_DEPENDS)
    add_dependencies(${name} ${ARG_DEPENDS})
  endif()
  if("tsan" IN_LIST ARG_LABELS)
    add_dependencies(rq5_tsan_tests ${name})
  endif()
  set(extra)
  if(ARG_TIMEOUT)
    set(extra TIMEOUT ${ARG_TIMEOUT})
  endif()
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
    PROPERTIES ENVIRONMENT "RQ5_HEADLESS=1" ${extra} LABELS "${ARG_LABELS}")
endfunction()

# A Google Benchmark executable (built, not run by the tests). OWN_FOLDER: it
# starts a kernel and runs placed in a folder of its own, as rq5_test's.
function(rq5_benchmark name)
  cmake_parse_arguments(ARG "OWN_FOLDER" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  if(ARG_OWN_FOLDER)
    target_link_libraries(${name} PRIVATE rq5_warnings rq5own_folder_bench_main ${ARG_LIBS})
  else()
    target_link_libraries(${name} PRIVATE rq5_warnings benchmark::benchmark benchmark::benchmark_main ${ARG_LIBS})
  endif()
  # Helpers shared by the benchmarks (bench/frame_memcpy.h).
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/bench)
endfunction()

# A libFuzzer target. Its name ends in _fuzzer and its source is <name>.cpp:
# scripts/fuzz finds the targets by it. SEEDS names folders of sample inputs
# (corpus/ beside the target, or test fixtures).
# With clang and RQ5_FUZZ it is the fuzzer, its seed folders listed one a
# line in <name>.seeds beside it for scripts/fuzz to start from. In every
# other build the same sources are linked with fuzz/replay_main.cpp into
# <name>_replay, and the test FuzzReplay.<name> runs the seeds and a few
# built-in inputs through it: the ordinary build keeps the targets compiling.
function(rq5_fuzzer name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;SEEDS" ${ARGN})
  if(NOT name MATCHES "_fuzzer$")
    message(FATAL_ERROR "fuzz target ${name}: the name must end in _fuzzer")
  endif()
  # One naming: the target's own source is <name>.cpp beside its CMakeLists.
  if(NOT "${name}.cpp" IN_LIST ARG_SOURCES)
    message(FATAL_ERROR "fuzz target ${name}: its source must be ${name}.cpp")
  endif()
  list(TRANSFORM ARG_SEEDS PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/ REGEX "^[^/]")
  if(RQ5_FUZZ)
    add_executable(${name} ${ARG_SOURCES})
    target_compile_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined)
    target_link_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined)
    list(JOIN ARG_SEEDS "\n" seeds)
    file(GENERATE OUTPUT ${RQ5_BIN_DIR}/${name}.seeds CONTENT "${seeds}\n")
  else()
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE rq5fuzz_replay_main)
    set_target_properties(${name} PROPERTIES OUTPUT_NAME ${name}_replay)
    add_test(NAME FuzzReplay.${name} COMMAND ${name} ${ARG_SEEDS})
    set_tests_properties(FuzzReplay.${name} PROPERTIES ENVIRONMENT "RQ5_HEADLESS=1")
  endif()
  target_link_libraries(${name} PRIVATE rq5_warnings ${ARG_LIBS})
  # Helpers shared by the targets (fuzz/scratch_file.h).
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/fuzz)
endfunction()
