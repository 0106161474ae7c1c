# The layers hold at compile time. A pair of probes per boundary: on a layer's include path the control (a
# header of that layer) must build and the probe (a header above it) must not; a configuration where either
# fails to hold stops. Shared by the native and the web build.
# inkduel_layer_probe(<control> <probe> "<include dirs>" "<what must not compile>" [try_compile options])
function(inkduel_layer_probe control probe path what)
  foreach(source ${control} ${probe})
    try_compile(${source}_builds ${CMAKE_BINARY_DIR}/layer-probe/${source}
      SOURCES ${PROJECT_SOURCE_DIR}/scripts/layer-probe/${source}.cpp
      CMAKE_FLAGS "-DINCLUDE_DIRECTORIES=${path}"
      CXX_STANDARD 20
      ${ARGN}
      OUTPUT_VARIABLE ${source}_output)
  endforeach()
  if(NOT ${control}_builds)
    message(FATAL_ERROR "layers: ${control} does not build on its layer's include path:\n${${control}_output}")
  endif()
  if(${probe}_builds)
    message(FATAL_ERROR "layers: ${probe} builds, so ${what} compiles; the include roots leak")
  endif()
  message(STATUS "layers: ${what} does not compile (checked)")
endfunction()
