# cmake -DNM=nm -DLIBRARIES="a;b" -P check_instrumented.cmake
# Fails unless every library holds calls into the fuzzer's coverage and the
# address sanitizer.
foreach(library IN LISTS LIBRARIES)
  execute_process(COMMAND ${NM} ${library} OUTPUT_VARIABLE symbols RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${NM} could not read ${library}")
  endif()
  foreach(marker IN ITEMS __sanitizer_cov_ __asan_)
    string(FIND "${symbols}" "${marker}" found)
    if(found EQUAL -1)
      message(FATAL_ERROR "${library} is not instrumented (no ${marker} symbols)")
    endif()
  endforeach()
endforeach()
