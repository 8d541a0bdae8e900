# Runs the layer check on small trees made here and fails unless it reports
# exactly the includes, folders and document lines that break the rules.
# Usage: cmake -DCHECK=<check_layers.cmake> -DRULES=<table> -DWORK_DIR=<scratch> -P check_finds_offenders.cmake
cmake_minimum_required(VERSION 3.25)

function(write_tree root)
  file(REMOVE_RECURSE ${root})
  foreach(header kernel/game_kernel.h ui/control.h platform/include/win32/types.h
                 platform/include/platform/log.h platform/include/platform/display.h
                 simulation/store.h include/IDBBank.h)
    file(WRITE ${root}/${header} "#pragma once\n")
  endforeach()
endfunction()

function(run_check root doc out_status out_text)
  set(args -DSOURCE_DIR=${root} -DRULES=${RULES})
  if(doc)
    list(APPEND args -DDOC=${doc})
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} ${args} -P ${CHECK}
    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  set(${out_status} ${status} PARENT_SCOPE)
  set(${out_text} "${out}${err}" PARENT_SCOPE)
endfunction()

function(expect_failure name text)
  if(status EQUAL 0)
    message(FATAL_ERROR "${name}: the check passed:\n${text}")
  endif()
endfunction()

function(expect_in name text needle)
  string(FIND "${text}" "${needle}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${name}: \"${needle}\" is not reported:\n${text}")
  endif()
endfunction()

function(expect_not_in name text needle)
  string(FIND "${text}" "${needle}" at)
  if(NOT at EQUAL -1)
    message(FATAL_ERROR "${name}: \"${needle}\" is reported:\n${text}")
  endif()
endfunction()

# Includes up the layers, and the rules' own exceptions beside them.
set(tree ${WORK_DIR}/upward)
write_tree(${tree})
file(WRITE ${tree}/simulation/rules.cpp
  "#include \"simulation/store.h\"\n#include \"IDBBank.h\"\n#include <vector>\n#include \"platform/log.h\"\n"
  "#include \"kernel/game_kernel.h\"\n")
file(WRITE ${tree}/simulation/city/city_map.h "#pragma once\n  #  include \"win32/types.h\"\n")
file(WRITE ${tree}/simulation/city/traffic.cpp "#include \"platform/display.h\"\n")
file(WRITE ${tree}/kernel/present_step.cpp "#include \"kernel/game_kernel.h\"\n#include \"ui/control.h\"\n")
file(WRITE ${tree}/pictures/picture.cpp "#include \"../ui/control.h\"\n")
file(WRITE ${tree}/ui/panel.cpp "#include \"kernel/game_kernel.h\"\n#include \"ui/control.h\"\n#include <SDL.h>\n")
file(WRITE ${tree}/tests/anything.cpp "#include \"ui/control.h\"\n")
run_check(${tree} "" status text)
expect_failure(upward "${text}")
foreach(needle
    "simulation/rules.cpp: #include \"kernel/game_kernel.h\" (simulation/ may not include kernel/)"
    "simulation/city/city_map.h:   #  include \"win32/types.h\" (simulation/ may not include win32/)"
    "simulation/city/traffic.cpp: #include \"platform/display.h\" (simulation/ may not include platform/)"
    "kernel/present_step.cpp: #include \"ui/control.h\" (kernel/ may not include ui/)"
    "pictures/picture.cpp: #include \"../ui/control.h\" (pictures/ may not include ui/)")
  expect_in(upward "${text}" "${needle}")
endforeach()
foreach(needle "store.h" "IDBBank.h" "<vector>" "platform/log.h" "ui/panel.cpp" "tests/anything.cpp"
               "kernel/present_step.cpp: #include \"kernel/game_kernel.h\"")
  expect_not_in(upward "${text}" "${needle}")
endforeach()

# A folder the build adds must have a rule.
set(tree ${WORK_DIR}/new_folder)
write_tree(${tree})
file(WRITE ${tree}/gameplay/CMakeLists.txt "")
run_check(${tree} "" status text)
expect_failure(new_folder "${text}")
expect_in(new_folder "${text}" "folder gameplay/ has no rule")

# The architecture page shows the table as it stands.
set(tree ${WORK_DIR}/stale_doc)
write_tree(${tree})
# The table with one line changed.
file(STRINGS ${RULES} rules REGEX "^[a-z]")
list(TRANSFORM rules REPLACE "^(ui:.*) kernel " "\\1 ")
list(JOIN rules "\n" page)
file(WRITE ${tree}/architecture.md "${page}\n")
run_check(${tree} ${tree}/architecture.md status text)
expect_failure(stale_doc "${text}")
expect_in(stale_doc "${text}" "ui:          ui kernel simulation")

# A tree that keeps the rules passes.
set(tree ${WORK_DIR}/clean)
write_tree(${tree})
file(WRITE ${tree}/ui/panel.cpp "#include \"kernel/game_kernel.h\"\n")
run_check(${tree} "" status text)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "clean: the check failed:\n${text}")
endif()
file(REMOVE_RECURSE ${WORK_DIR})
message(STATUS "the layer check reports every offender and passes a clean tree")
