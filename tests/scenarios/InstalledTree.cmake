# The installed tree runs on its own: installs the build into a fresh prefix, plays a few frames of the
# installed game headless from a working directory outside both trees, and reads what it wrote.
# A tree whose content or font is not where the program looks fails here (exit 3, or the font's error).
# Usage: cmake -DBUILD_DIR=<build> -DWORK_DIR=<scratch> [-DBUILD_TYPE=<type>] -P InstalledTree.cmake
foreach(var BUILD_DIR WORK_DIR)
  if(NOT ${var})
    message(FATAL_ERROR "install check: ${var} is not set")
  endif()
endforeach()

# The prefix sits two levels below the scratch folder, so the program's lookups beside a build tree
# (../content, ../../content) cannot reach the build's own content.
file(REMOVE_RECURSE ${WORK_DIR})
set(prefix ${WORK_DIR}/prefix/tree)
set(run ${WORK_DIR}/run)
file(MAKE_DIRECTORY ${run})

execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix}
  RESULT_VARIABLE status OUTPUT_QUIET ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "install check: cmake --install failed (${status}):\n${errors}")
endif()

# Nothing of the build directory is baked into a release program (debug information and the sanitizers'
# messages name the headers by their path, so builds with them are not asked).
if(BUILD_TYPE MATCHES "^(Release|MinSizeRel)$")
  string(REGEX REPLACE "([][+.*?()^$|\\])" "\\\\\\1" build_pattern "${BUILD_DIR}")
  file(STRINGS ${prefix}/bin/inkduel baked REGEX "${build_pattern}")
  if(baked)
    message(FATAL_ERROR "install check: the installed program names the build directory:\n${baked}")
  endif()
endif()

file(WRITE ${run}/script.jsonl "{\"frame\":40,\"dump\":\"state.json\"}\n")
execute_process(COMMAND ${prefix}/bin/inkduel --headless --frames 60 --seed 1 --start-time 1767225600
  --script script.jsonl --data-dir data
  WORKING_DIRECTORY ${run} RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "install check: the installed game exited with ${status}:\n${output}${errors}")
endif()
if(errors MATCHES "RENDER: font")
  message(FATAL_ERROR "install check: the installed game did not find its font:\n${errors}")
endif()
if(NOT EXISTS ${run}/state.json)
  message(FATAL_ERROR "install check: the installed game wrote no state dump")
endif()
file(READ ${run}/state.json dump)
# The home screen is up: its tables loaded and its widgets laid out.
if(NOT dump MATCHES "MAIN/TOP/textStage")
  message(FATAL_ERROR "install check: the state dump shows no home screen:\n${dump}")
endif()
file(REMOVE_RECURSE ${WORK_DIR})
message(STATUS "install check: the installed game ran from ${run}")
