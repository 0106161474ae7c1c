# The browser build, configured with emcmake. Header-only dependencies come through include paths of
# their own (never the host's /usr/include whole); the save cipher's AES is compiled from the Mbed TLS
# source that scripts/setup-web.sh fetched; no EGL, SDL or Benchmark here. Output: build-web/site/.
enable_language(C)

# The page links the whole engine as one library; its source lists are collected here (the native build
# names every file in its module targets).
function(inkduel_sources out)
  file(GLOB_RECURSE found CONFIGURE_DEPENDS ${ARGN})
  set(${out} ${found} PARENT_SCOPE)
endfunction()

set(INKDUEL_MBEDTLS_SOURCE_DIR ${PROJECT_SOURCE_DIR}/.deps/mbedtls CACHE PATH "Mbed TLS source tree")
set(INKDUEL_GTEST_SOURCE_DIR /usr/src/googletest CACHE PATH "GoogleTest source tree")
if(NOT EXISTS ${INKDUEL_MBEDTLS_SOURCE_DIR}/library/aes.c)
  message(FATAL_ERROR "WEB: no Mbed TLS source in ${INKDUEL_MBEDTLS_SOURCE_DIR}; run scripts/setup-web.sh")
endif()

set(INKDUEL_WEB_OPT -Oz -flto -fwasm-exceptions)
# Its clang 14 has <coroutine> only as <experimental/coroutine> (engine/core/Compat.h).
add_compile_options(-Wno-deprecated-experimental-coroutine)
add_compile_options(${INKDUEL_WEB_OPT})
# The file names asserts carry are written from the top of the tree, so the page's bytes do not depend on
# where it is checked out.
add_compile_options(-fmacro-prefix-map=${PROJECT_SOURCE_DIR}/=)
add_link_options(${INKDUEL_WEB_OPT} -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=33554432)
# node runs the test programs; this toolchain's output needs node's own fetch switched off.
set(CMAKE_CROSSCOMPILING_EMULATOR node;--no-experimental-fetch)

# Only the headers the code names, each from its own Debian package.
set(web_headers ${CMAKE_BINARY_DIR}/web-headers)
file(MAKE_DIRECTORY ${web_headers})
foreach(link nlohmann tweeny)
  file(CREATE_LINK /usr/include/${link} ${web_headers}/${link} SYMBOLIC)
endforeach()
foreach(header stb_truetype.h stb_image_write.h)
  file(CREATE_LINK /usr/include/stb/${header} ${web_headers}/${header} SYMBOLIC)
endforeach()

add_library(inkduel_mbedcrypto STATIC ${INKDUEL_MBEDTLS_SOURCE_DIR}/library/aes.c
  ${INKDUEL_MBEDTLS_SOURCE_DIR}/library/platform_util.c)
target_include_directories(inkduel_mbedcrypto SYSTEM PUBLIC ${INKDUEL_MBEDTLS_SOURCE_DIR}/include)

inkduel_sources(engine_sources
  ${PROJECT_SOURCE_DIR}/engine/core/*.cpp ${PROJECT_SOURCE_DIR}/engine/time/*.cpp
  ${PROJECT_SOURCE_DIR}/engine/platform/*.cpp ${PROJECT_SOURCE_DIR}/engine/physics/*.cpp
  ${PROJECT_SOURCE_DIR}/engine/anim/*.cpp ${PROJECT_SOURCE_DIR}/engine/render/*.cpp
  ${PROJECT_SOURCE_DIR}/engine/ui/*.cpp ${PROJECT_SOURCE_DIR}/engine/audio/*.cpp)
# Each layer sees its own folder and the layers below it (inkduel_module), as in the native build: an
# include against the direction does not compile here either.
inkduel_module(inkduel_engine ROOTS engine SOURCES ${engine_sources})
target_include_directories(inkduel_engine SYSTEM PUBLIC ${web_headers})
target_link_libraries(inkduel_engine PUBLIC inkduel_mbedcrypto)

# The game's subsystems in the native build's order (game/CMakeLists.txt); the save cipher is part of core
# here, as the engine is one library with its crypto.
foreach(subsystem core data services objects combat drawing)
  inkduel_sources(game_${subsystem}_sources ${PROJECT_SOURCE_DIR}/game/${subsystem}/*.cpp)
  inkduel_module(inkduel_game_${subsystem} ROOTS game/${subsystem} SOURCES ${game_${subsystem}_sources})
endforeach()
target_link_libraries(inkduel_game_core PUBLIC inkduel_engine)
target_link_libraries(inkduel_game_data PUBLIC inkduel_game_core)
target_link_libraries(inkduel_game_services PUBLIC inkduel_game_data)
target_link_libraries(inkduel_game_objects PUBLIC inkduel_game_data)
target_link_libraries(inkduel_game_combat PUBLIC inkduel_game_objects)
target_link_libraries(inkduel_game_drawing PUBLIC inkduel_game_combat)
inkduel_sources(game_sources ${PROJECT_SOURCE_DIR}/game/hub/*.cpp)
inkduel_module(inkduel_game ROOTS game/hub SOURCES ${game_sources})
target_link_libraries(inkduel_game PUBLIC inkduel_game_services inkduel_game_drawing)
inkduel_sources(game_ui_sources ${PROJECT_SOURCE_DIR}/game/ui/*.cpp)
inkduel_module(inkduel_game_ui ROOTS game/ui SOURCES ${game_ui_sources})
target_link_libraries(inkduel_game_ui PUBLIC inkduel_game)

# The page ships subsets of the fonts and the tables. The display face draws printable ASCII; the body face
# only what it lacks: what the English texts use above it (each other language's letters come with its own
# cut, below), or the Latin-1 letters where the tree has no string table.
set(web_content ${CMAKE_BINARY_DIR}/web-content)
set(strings_table ${PROJECT_SOURCE_DIR}/content/text/strings.csv)
set(body_font /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf)
if(EXISTS ${strings_table})
  inkduel_cut_face(${web_content}/fonts/DejaVuSans.ttf TABLE ${strings_table} COLUMN en FACE ${body_font} ABOVE 0x7E)
else()
  add_custom_command(OUTPUT ${web_content}/fonts/DejaVuSans.ttf
    COMMAND ${CMAKE_COMMAND} -E make_directory ${web_content}/fonts
    COMMAND pyftsubset ${body_font} --unicodes=U+00A0-00FF
            --layout-features= --no-hinting --output-file=${web_content}/fonts/DejaVuSans.ttf
    DEPENDS ${body_font} COMMENT "Subsetting the font")
endif()
set(display_font /usr/share/fonts/opentype/league-spartan/LeagueSpartan-Bold.otf)
add_custom_command(OUTPUT ${web_content}/fonts/LeagueSpartan-Bold.otf
  COMMAND ${CMAKE_COMMAND} -E make_directory ${web_content}/fonts
  COMMAND pyftsubset ${display_font} --unicodes=U+0020-007E --layout-features= --no-hinting --name-IDs= --desubroutinize
          --output-file=${web_content}/fonts/LeagueSpartan-Bold.otf
  DEPENDS ${display_font} COMMENT "Subsetting the display font")
# Only the tables themselves: their README is for designers, and every byte here is in the download.
file(GLOB table_files CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/content/tables/*.csv)
# Of the string table only the English texts (and every language's name): the other languages' texts are not
# in the first visit; each is published beside the page (below) and fetched when its language is chosen.
set(strings_file ${PROJECT_SOURCE_DIR}/content/text/strings.csv)
add_custom_command(OUTPUT ${web_content}/text/strings.csv
  COMMAND ${CMAKE_COMMAND} -E make_directory ${web_content}/text
  COMMAND python3 ${PROJECT_SOURCE_DIR}/web/strings-column.py ${strings_file} en ${web_content}/text/strings.csv
  DEPENDS ${strings_file} ${PROJECT_SOURCE_DIR}/web/strings-column.py COMMENT "Cutting the English texts")
add_custom_target(inkduel_web_content
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${web_content}/tables
  COMMAND ${CMAKE_COMMAND} -E make_directory ${web_content}/tables
  COMMAND ${CMAKE_COMMAND} -E copy ${table_files} ${web_content}/tables
  DEPENDS ${web_content}/fonts/DejaVuSans.ttf ${web_content}/fonts/LeagueSpartan-Bold.otf ${table_files}
          ${web_content}/text/strings.csv)

inkduel_sources(content_sources ${PROJECT_SOURCE_DIR}/content/*.cpp)
inkduel_module(inkduel_content ROOTS content SOURCES ${content_sources})
target_link_libraries(inkduel_content PUBLIC inkduel_game_ui)
target_compile_definitions(inkduel_content PUBLIC INKDUEL_CONTENT_DIR="/content")

inkduel_sources(app_sources ${PROJECT_SOURCE_DIR}/apps/inkduel/*.cpp)
list(FILTER app_sources EXCLUDE REGEX ".*/(main|RunApp)\\.cpp$")
inkduel_module(inkduel_app ROOTS apps/inkduel apps/inkduel-web SOURCES ${app_sources})
target_link_libraries(inkduel_app PUBLIC inkduel_content)

inkduel_sources(web_backend_sources ${PROJECT_SOURCE_DIR}/engine/backends/web/*.cpp)
add_library(inkduel_backend_web STATIC ${web_backend_sources})
target_link_libraries(inkduel_backend_web PUBLIC inkduel_engine)

# The layers hold at compile time: the same probes as the native build's, on the web's include roots.
include(${PROJECT_SOURCE_DIR}/scripts/layer-probes.cmake)
set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)
set(engine_path ${INKDUEL_INCLUDE_ROOT}/inkduel_engine ${web_headers})
inkduel_layer_probe(EngineIncludesEngine EngineIncludesGame "${engine_path}" "an include from engine/ into game/"
  COMPILE_DEFINITIONS -Wno-deprecated-experimental-coroutine)
inkduel_layer_probe(GameDataIncludesData GameDataIncludesHub
  "${INKDUEL_INCLUDE_ROOT}/inkduel_game_data;${INKDUEL_INCLUDE_ROOT}/inkduel_game_core;${engine_path}"
  "an include from game/data into game/hub" COMPILE_DEFINITIONS -Wno-deprecated-experimental-coroutine)
set(combat_path ${INKDUEL_INCLUDE_ROOT}/inkduel_game_combat ${INKDUEL_INCLUDE_ROOT}/inkduel_game_objects
  ${INKDUEL_INCLUDE_ROOT}/inkduel_game_data ${INKDUEL_INCLUDE_ROOT}/inkduel_game_core ${engine_path})
set(drawing_path ${INKDUEL_INCLUDE_ROOT}/inkduel_game_drawing ${combat_path})
inkduel_layer_probe(CombatIncludesCombat CombatIncludesHub "${combat_path}"
  "an include from game/combat into game/hub" COMPILE_DEFINITIONS -Wno-deprecated-experimental-coroutine)
inkduel_layer_probe(DrawingIncludesDrawing DrawingIncludesUi "${drawing_path}"
  "an include from game/drawing into game/ui" COMPILE_DEFINITIONS -Wno-deprecated-experimental-coroutine)
inkduel_layer_probe(GameHubIncludesHub GameHubIncludesScreens
  "${INKDUEL_INCLUDE_ROOT}/inkduel_game;${INKDUEL_INCLUDE_ROOT}/inkduel_game_services;${drawing_path}"
  "an include from game/hub into game/ui" COMPILE_DEFINITIONS -Wno-deprecated-experimental-coroutine)
unset(CMAKE_TRY_COMPILE_TARGET_TYPE)

# The page's files: the program, the page shell, the manifest and the service worker are put together in
# site-raw/; web/stamp.mjs then writes the published site/ (content-hashed names, Brotli and gzip copies).
set(INKDUEL_SITE_DIR ${CMAKE_BINARY_DIR}/site)
set(raw_site_dir ${CMAKE_BINARY_DIR}/site-raw)
add_executable(inkduel ${PROJECT_SOURCE_DIR}/apps/inkduel-web/main.cpp)
target_link_libraries(inkduel PRIVATE inkduel_app inkduel_backend_web)
add_dependencies(inkduel inkduel_web_content)
# The embedded fonts are link inputs: a new cut relinks the program.
set_property(TARGET inkduel APPEND PROPERTY LINK_DEPENDS ${web_content}/fonts/DejaVuSans.ttf
             ${web_content}/fonts/LeagueSpartan-Bold.otf ${web_content}/text/strings.csv)
set_target_properties(inkduel PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${raw_site_dir})
# The small allocator and optimising until nothing more shrinks keep the page inside its download budget;
# the renderer uses no WebGL extension, so none is switched on (each costs a round trip before the picture).
# The loader reads only the settings the page hands it (and preRun, which sets up the embedded files), decodes text with the browser's TextDecoder, and
# leaves GL errors to WebGL's own glGetError: less script for the same program.
target_link_options(inkduel PRIVATE -sENVIRONMENT=web -sMIN_WEBGL_VERSION=1 -sMAX_WEBGL_VERSION=1
  -sMALLOC=emmalloc -sBINARYEN_EXTRA_PASSES=--converge -sGL_SUPPORT_AUTOMATIC_ENABLE_EXTENSIONS=0
  "-sINCOMING_MODULE_JS_API=[canvas,print,printErr,locateFile,instantiateWasm,onRuntimeInitialized,preRun]"
  -sTEXTDECODER=2 -sGL_TRACK_ERRORS=0
  -lidbfs.js -sFORCE_FILESYSTEM=1 "-sEXPORTED_RUNTIME_METHODS=[FS,IDBFS,callMain,ccall,UTF8ToString]"
  -sINVOKE_RUN=0 --embed-file ${web_content}@/content)
file(GLOB site_files CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/web/site/*)
# The manifest's icons are painted by the native tool (apps/inkduel-icon), built first by build-web.sh.
set(INKDUEL_ICON_TOOL "" CACHE FILEPATH "The native inkduel-icon program")
if(NOT EXISTS "${INKDUEL_ICON_TOOL}")
  message(FATAL_ERROR "WEB: no icon painter at '${INKDUEL_ICON_TOOL}'; build with scripts/build-web.sh")
endif()
set(site_icons ${raw_site_dir}/icon-192.png ${raw_site_dir}/icon-512.png)
add_custom_command(OUTPUT ${site_icons}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${raw_site_dir}
  COMMAND ${INKDUEL_ICON_TOOL} ${raw_site_dir} 192 512
  DEPENDS ${INKDUEL_ICON_TOOL} COMMENT "Painting the app icons")
find_program(INKDUEL_NODE node REQUIRED)
# The page's own texts in English, which stamp.mjs writes into the page.
add_custom_command(OUTPUT ${raw_site_dir}/page-texts.json
  COMMAND ${CMAKE_COMMAND} -E make_directory ${raw_site_dir}
  COMMAND python3 ${PROJECT_SOURCE_DIR}/web/strings-column.py ${strings_file} --page ${raw_site_dir}/page-texts.json
  DEPENDS ${strings_file} ${PROJECT_SOURCE_DIR}/web/strings-column.py COMMENT "Taking the page's texts")
add_custom_target(inkduel_site ALL
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${PROJECT_SOURCE_DIR}/web/site ${raw_site_dir}
  COMMAND ${INKDUEL_NODE} ${PROJECT_SOURCE_DIR}/web/stamp.mjs ${raw_site_dir} ${INKDUEL_SITE_DIR}
  DEPENDS ${site_files} ${site_icons} ${PROJECT_SOURCE_DIR}/web/stamp.mjs ${raw_site_dir}/page-texts.json
  COMMENT "Stamping the page")
add_dependencies(inkduel_site inkduel)

# The engine and data test programs, built from the same sources and run under node, which reaches the
# machine's files directly (the tests read the shipped tables and write temporary folders).
option(INKDUEL_WEB_TESTS "Build the engine and data tests for node" ON)
if(INKDUEL_WEB_TESTS)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
  add_subdirectory(${INKDUEL_GTEST_SOURCE_DIR} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
  enable_testing()
  include(GoogleTest)
  # The tests' helpers as "tests/..." (a root of their own), and the one source that knows the folders.
  inkduel_module(inkduel_web_test_paths ROOTS tests SOURCES ${PROJECT_SOURCE_DIR}/tests/support/TestPaths.cpp)
  target_compile_definitions(inkduel_web_test_paths PRIVATE INKDUEL_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    INKDUEL_BINARY_DIR="${CMAKE_BINARY_DIR}")
  # The engine core's tests and the game's data tests.
  set(engine_test_dir ${PROJECT_SOURCE_DIR}/tests/engine/core)
  set(data_test_dir ${PROJECT_SOURCE_DIR}/tests/game/data)
  foreach(name engine data)
    file(GLOB sources CONFIGURE_DEPENDS ${${name}_test_dir}/*.cpp)
    add_executable(${name}_tests ${sources})
    target_link_libraries(${name}_tests PRIVATE inkduel_app inkduel_web_test_paths gtest_main gmock)
    target_compile_definitions(${name}_tests PRIVATE INKDUEL_WEB_TEST=1)
    target_link_options(${name}_tests PRIVATE -sENVIRONMENT=node -sNODERAWFS=1 -sEXIT_RUNTIME=1)
    add_test(NAME web_${name}_tests COMMAND ${name}_tests WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
  endforeach()
endif()

# A language's own glyphs are not in the download every player makes: the page fetches them when the
# player's language needs them (page.js) and the worker keeps them. The CJK and bold Cyrillic faces, cut as
# natively, and for every other language but English the body face cut to its letters above ASCII.
set(language_faces)
if(EXISTS ${strings_table})
  inkduel_cut_script_faces(language_faces FOLDER ${raw_site_dir}/fonts TABLE ${strings_table})
  file(STRINGS ${strings_table} header LIMIT_COUNT 1)
  string(REPLACE "," ";" languages "${header}")
  list(REMOVE_ITEM languages key en ja ko zh-CN ${INKDUEL_CYRILLIC_LANGUAGES})
  foreach(language ${languages})
    set(cut ${raw_site_dir}/fonts/DejaVuSans-${language}.ttf)
    inkduel_cut_face(${cut} TABLE ${strings_table} COLUMN ${language} FACE ${body_font} ABOVE 0x7E)
    list(APPEND language_faces ${cut})
  endforeach()
endif()
# Each other language's texts, with the English ones for what a column lacks.
set(language_texts)
file(STRINGS ${strings_file} strings_header LIMIT_COUNT 1)
string(REPLACE "," ";" text_languages "${strings_header}")
list(REMOVE_ITEM text_languages key en)
foreach(language ${text_languages})
  set(texts ${raw_site_dir}/text/strings-${language}.csv)
  add_custom_command(OUTPUT ${texts}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${raw_site_dir}/text
    COMMAND python3 ${PROJECT_SOURCE_DIR}/web/strings-column.py ${strings_file} ${language} ${texts}
    DEPENDS ${strings_file} ${PROJECT_SOURCE_DIR}/web/strings-column.py)
  list(APPEND language_texts ${texts})
endforeach()
add_custom_target(inkduel_language_faces DEPENDS ${language_faces} ${language_texts})
add_dependencies(inkduel_site inkduel_language_faces)
