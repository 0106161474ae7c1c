# inkduel_cut_face(<output> TABLE <csv> COLUMN <language> FACE <font file> [INDEX <face in a collection>]
#                  [ABOVE <code point>]) makes <output>: the face cut down to the characters above U+00FF (or
# ABOVE) the table's column uses, at build time, so the tree carries only the glyphs its texts draw. The
# cut keeps no layout features and no hinting: the renderer reads outlines only.
find_program(INKDUEL_PYFTSUBSET pyftsubset)
find_package(Python3 COMPONENTS Interpreter)

function(inkduel_cut_face output)
  cmake_parse_arguments(CUT "" "TABLE;COLUMN;FACE;INDEX;ABOVE" "" ${ARGN})
  if(NOT INKDUEL_PYFTSUBSET OR NOT Python3_Interpreter_FOUND)
    message(FATAL_ERROR "FONTS: pyftsubset (python3-fonttools) and python3 are needed; run scripts/setup.sh")
  endif()
  if(NOT CUT_INDEX)
    set(CUT_INDEX 0)
  endif()
  if(NOT CUT_ABOVE)
    set(CUT_ABOVE 0xFF)
  endif()
  get_filename_component(name ${output} NAME)
  get_filename_component(folder ${output} DIRECTORY)
  set(text ${CMAKE_CURRENT_BINARY_DIR}/font-cuts/${name}.txt)
  add_custom_command(OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${folder} ${CMAKE_CURRENT_BINARY_DIR}/font-cuts
    COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/tools/fonts/column_text.py ${CUT_TABLE} ${CUT_COLUMN}
            ${text} ${CUT_ABOVE}
    COMMAND ${INKDUEL_PYFTSUBSET} ${CUT_FACE} --font-number=${CUT_INDEX} --text-file=${text}
            --layout-features= --no-hinting --name-IDs= --output-file=${output}
    DEPENDS ${CUT_TABLE} ${CUT_FACE} ${PROJECT_SOURCE_DIR}/tools/fonts/column_text.py
    COMMENT "Cutting ${CUT_FACE} to the ${CUT_COLUMN} texts"
    VERBATIM)
endfunction()

# inkduel_cut_script_faces(<list variable> FOLDER <folder> TABLE <csv>): the CJK faces of INKDUEL_CJK_FACES
# (language, face in the collection), each cut to its column of the table as <folder>/NotoSansCJK-<language>.otf,
# and the bold Cyrillic face for each of INKDUEL_CYRILLIC_LANGUAGES as <folder>/DejaVuSansBold-<language>.ttf
# (the names engine/render/FontFiles.h looks for); the list of them in the variable.
function(inkduel_cut_script_faces list_var)
  cmake_parse_arguments(CUT "" "FOLDER;TABLE" "" ${ARGN})
  set(cuts)
  set(faces ${INKDUEL_CJK_FACES})
  while(faces)
    list(POP_FRONT faces language index)
    set(cut ${CUT_FOLDER}/NotoSansCJK-${language}.otf)
    inkduel_cut_face(${cut} TABLE ${CUT_TABLE} COLUMN ${language} FACE ${INKDUEL_CJK_FONT_FILE} INDEX ${index})
    list(APPEND cuts ${cut})
  endwhile()
  # Above ASCII: the page's display face is cut to ASCII, so the language's punctuation comes from here too.
  foreach(language ${INKDUEL_CYRILLIC_LANGUAGES})
    set(cut ${CUT_FOLDER}/DejaVuSansBold-${language}.ttf)
    inkduel_cut_face(${cut} TABLE ${CUT_TABLE} COLUMN ${language} FACE ${INKDUEL_CYRILLIC_FONT_FILE} ABOVE 0x7E)
    list(APPEND cuts ${cut})
  endforeach()
  set(${list_var} ${cuts} PARENT_SCOPE)
endfunction()
