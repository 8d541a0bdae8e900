# Fails when a source file outside platform/ includes an SDL, FreeType or
# FFmpeg header: those libraries are the platform layer's alone.
# Usage: cmake -DSOURCE_DIR=<tree> -P check_third_party_includes.cmake
if(NOT SOURCE_DIR)
  message(FATAL_ERROR "SOURCE_DIR is not set")
endif()
file(GLOB_RECURSE candidates LIST_DIRECTORIES false RELATIVE ${SOURCE_DIR}
  ${SOURCE_DIR}/*.h ${SOURCE_DIR}/*.hh ${SOURCE_DIR}/*.hpp ${SOURCE_DIR}/*.c ${SOURCE_DIR}/*.cc
  ${SOURCE_DIR}/*.cpp ${SOURCE_DIR}/*.cxx ${SOURCE_DIR}/*.inl)
set(pattern "#[ \t]*include[ \t]*[<\"](SDL[^>\"]*|ft2build\\.h|freetype/[^>\"]*|libav[a-z]*/[^>\"]*|libsw[a-z]*/[^>\"]*|libpostproc/[^>\"]*)[>\"]")
set(offenders "")
set(checked 0)
foreach(file IN LISTS candidates)
  if(file MATCHES "^(platform/|build[^/]*/|\\.git/)")
    continue()
  endif()
  math(EXPR checked "${checked} + 1")
  file(STRINGS ${SOURCE_DIR}/${file} hits REGEX "${pattern}")
  foreach(hit IN LISTS hits)
    list(APPEND offenders "${file}: ${hit}")
  endforeach()
endforeach()
if(offenders)
  list(JOIN offenders "\n  " listed)
  message(FATAL_ERROR "SDL, FreeType and FFmpeg headers belong to platform/ only:\n  ${listed}")
endif()
message(STATUS "${checked} source files outside platform/ include no SDL, FreeType or FFmpeg header")
