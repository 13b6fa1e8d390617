# The browser build, with Debian's emscripten: SDL2 and its companions come built from source
# (scripts/web.sh builds them into a prefix given as CMAKE_PREFIX_PATH), as static libraries.

set(VORANDEL_TESTS OFF CACHE BOOL "" FORCE)
set(VORANDEL_BENCH OFF CACHE BOOL "" FORCE)
# Where the page is put together: the game's script, its wasm and data, and web/'s files.
set(VORANDEL_WEB_PAGE_DIR ${CMAKE_BINARY_DIR}/page CACHE PATH "Where the browser page is written")

# A phone downloads the page: size counts more than the last bit of speed, so the game is
# optimised for size and as a whole (a tenth smaller than -O3: 889 KB of wasm gzipped, not 964).
add_compile_options(-Os -flto)
add_link_options(-Os -flto)
# This libc++ has coroutines only under std::experimental, which clang 14 warns is going away.
add_compile_options(-Wno-deprecated-experimental-coroutine)

# SDL2_image's installed config asks for libpng even when it decodes PNG with its own stb code.
add_library(PNG::PNG INTERFACE IMPORTED)
find_package(SDL2 REQUIRED CONFIG)
find_package(SDL2_image REQUIRED CONFIG)
find_package(SDL2_ttf REQUIRED CONFIG)
find_package(SDL2_mixer REQUIRED CONFIG)
# A static install exports only the *-static targets; the layers link the usual names.
foreach(pair SDL2::SDL2=SDL2::SDL2-static SDL2_image::SDL2_image=SDL2_image::SDL2_image-static
             SDL2_ttf::SDL2_ttf=SDL2_ttf::SDL2_ttf-static
             SDL2_mixer::SDL2_mixer=SDL2_mixer::SDL2_mixer-static)
  string(REPLACE "=" ";" pair ${pair})
  list(GET pair 0 usual)
  list(GET pair 1 static)
  if(NOT TARGET ${usual})
    add_library(${usual} INTERFACE IMPORTED)
    target_link_libraries(${usual} INTERFACE ${static})
  endif()
endforeach()

# nlohmann-json is headers only: Debian's, seen through a folder that holds nothing else, so that
# no other header of the host's /usr/include reaches the browser's compiler.
find_path(VORANDEL_JSON_INCLUDE nlohmann/json.hpp PATHS /usr/include NO_CMAKE_FIND_ROOT_PATH REQUIRED)
set(json_root ${CMAKE_BINARY_DIR}/json_include)
file(MAKE_DIRECTORY ${json_root})
file(CREATE_LINK ${VORANDEL_JSON_INCLUDE}/nlohmann ${json_root}/nlohmann SYMBOLIC)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json INTERFACE ${json_root})

# The page around the game: the program as vorandel.js and .wasm, its assets bundled as
# vorandel.data, and the page, manifest, icons and service worker of web/.
# `assets`: the files bundled, so that a change to one makes the bundle again.
function(vorandel_web_page target assets)
  set_target_properties(${target} PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${VORANDEL_WEB_PAGE_DIR})
  target_link_options(${target} PRIVATE
    -sALLOW_MEMORY_GROWTH=1
    -sINITIAL_MEMORY=64MB
    -sENVIRONMENT=web
    -sEXIT_RUNTIME=0
    # SDL's audio resumes the page's AudioContext at the first touch or key with these. (From a
    # file, since a "$" does not survive CMake's and Ninja's quoting.)
    -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/web/runtime_functions.json
    -sEXPORTED_RUNTIME_METHODS=ccall,UTF8ToString
    -sEXPORTED_FUNCTIONS=_main,_app_back,_app_state,_app_merge_settings,_app_settings_taken
    -lidbfs.js
    --pre-js ${CMAKE_SOURCE_DIR}/web/pre.js
    --preload-file ${CMAKE_BINARY_DIR}/assets@/assets)
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/web/pre.js ${assets})
endfunction()
