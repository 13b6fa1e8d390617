# The fuzz build (scripts/fuzz.sh): one libFuzzer program per reader of outside input, from
# fuzz/. Everything in this build, the game and its tests too, is compiled with coverage for the
# fuzzer to steer by and with AddressSanitizer and UndefinedBehaviorSanitizer, which stop at the
# first fault, so that a fault is a crash the fuzzer keeps.
if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang" OR EMSCRIPTEN)
  message(FATAL_ERROR "VORANDEL_FUZZ needs clang's libFuzzer: configure with "
                      "-DCMAKE_CXX_COMPILER=clang++ (and libclang-rt-14-dev installed), "
                      "not ${CMAKE_CXX_COMPILER_ID}")
endif()

add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all
                    -fno-omit-frame-pointer)
# clang 14 cannot emit the function-type check of a coroutine with coverage on
# ("Cannot represent a difference across sections").
add_compile_options(-fno-sanitize=function)
add_link_options(-fsanitize=address,undefined -fno-sanitize-recover=all)

# fuzz/NAME_fuzzer.cpp, reading its input with the libraries named after it (defined further on).
function(vorandel_fuzzer name)
  add_executable(${name}_fuzzer fuzz/${name}_fuzzer.cpp)
  target_link_libraries(${name}_fuzzer PRIVATE ${ARGN})
  target_compile_options(${name}_fuzzer PRIVATE -fsanitize=fuzzer)
  target_link_options(${name}_fuzzer PRIVATE -fsanitize=fuzzer)
endfunction()

vorandel_fuzzer(script vorandel_app)
vorandel_fuzzer(options vorandel_app)
vorandel_fuzzer(settings vorandel_platform)
vorandel_fuzzer(table vorandel_table)
# The real game scene, headless, with its fonts from the build's assets folder.
vorandel_fuzzer(saved_game vorandel_app vorandel_services)
add_dependencies(saved_game_fuzzer vorandel_assets)
