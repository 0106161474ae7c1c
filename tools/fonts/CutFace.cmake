# inkduel_cut_face(<output> TABLE <csv> COLUMN <language> FACE <font file> [INDEX <face in a collection>])
# makes <output>: the face cut down to the characters the table's column uses, at build time, so the
# tree carries only the glyphs its texts draw. The cut keeps no layout features and no hinting (the
# renderer reads outlines only) and keeps the names that carry the face's licence.
find_program(INKDUEL_PYFTSUBSET pyftsubset)
find_package(Python3 COMPONENTS Interpreter)

function(inkduel_cut_face output)
  cmake_parse_arguments(CUT "" "TABLE;COLUMN;FACE;INDEX" "" ${ARGN})
  if(NOT INKDUEL_PYFTSUBSET OR NOT Python3_Interpreter_FOUND)
    message(FATAL_ERROR "FONTS: pyftsubset (python3-fonttools) and python3 are needed; run scripts/setup.sh")
  endif()
  if(NOT CUT_INDEX)
    set(CUT_INDEX 0)
  endif()
  get_filename_component(name ${output} NAME)
  get_filename_component(folder ${output} DIRECTORY)
  set(text ${CMAKE_CURRENT_BINARY_DIR}/font-cuts/${name}.txt)
  add_custom_command(OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${folder} ${CMAKE_CURRENT_BINARY_DIR}/font-cuts
    COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/tools/fonts/column_text.py ${CUT_TABLE} ${CUT_COLUMN}
            ${text}
    COMMAND ${INKDUEL_PYFTSUBSET} ${CUT_FACE} --font-number=${CUT_INDEX} --text-file=${text}
            --layout-features= --no-hinting --name-IDs=0,1,2,3,4,5,6,13,14 --output-file=${output}
    DEPENDS ${CUT_TABLE} ${CUT_FACE} ${PROJECT_SOURCE_DIR}/tools/fonts/column_text.py
    COMMENT "Cutting ${CUT_FACE} to the ${CUT_COLUMN} texts"
    VERBATIM)
endfunction()
