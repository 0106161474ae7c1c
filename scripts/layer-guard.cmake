# The layer roots stop an include by name ("game/core/X.h" is not on the engine's path), but a quoted
# include is looked up beside the including file first, so a relative one ("../../game/core/X.h") walks
# past them. Includes therefore name their file from the top of the tree or beside it, never through a
# `.` or `..` part; this script finds the ones that do and fails.
# cmake -DROOT=<dir> -DFOLDERS=<a;b> [-DSTAMP=<file>] -P layer-guard.cmake
set(found "")
foreach(folder ${FOLDERS})
  file(GLOB_RECURSE files ${ROOT}/${folder}/*.h ${ROOT}/${folder}/*.cpp ${ROOT}/${folder}/*.inl)
  foreach(file ${files})
    file(STRINGS ${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"(\\.|[^\"]*/\\.)")
    foreach(line ${lines})
      file(RELATIVE_PATH name ${ROOT} ${file})
      string(STRIP "${line}" line)
      string(APPEND found "  ${name}: ${line}\n")
    endforeach()
  endforeach()
endforeach()
if(found)
  message(FATAL_ERROR "layers: a relative include passes the layer roots; name the file from the top of "
                      "the tree:\n${found}")
endif()
if(STAMP)
  file(TOUCH ${STAMP})
endif()
