# The table alone, as a wasm module for Node (scripts/table_wasm.sh): the rules, their C
# functions (src/rules/table/wasm) and the Table class over them, into vorandel_table.cjs (a
# CommonJS factory, which `import` takes as well) and vorandel_table.wasm beside it. No SDL, no
# file system, no browser: nothing of the game around the rules.
if(NOT EMSCRIPTEN)
  message(FATAL_ERROR "VORANDEL_TABLE_WASM builds with emscripten: emcmake cmake ... (scripts/table_wasm.sh)")
endif()

# No C++ exception may leave the C functions (they catch it and refuse the call), and
# emscripten catches only in code compiled for it: every file of the module is. Exceptions make
# the module a quarter larger, link-time optimisation a tenth smaller again.
string(APPEND CMAKE_CXX_FLAGS " -fexceptions -flto")

set(module_js ${CMAKE_SOURCE_DIR}/src/rules/table/wasm/table_module.js)
add_executable(vorandel_table_wasm src/rules/table/wasm/table_abi.cpp)
target_link_libraries(vorandel_table_wasm PRIVATE vorandel_table)
set_target_properties(vorandel_table_wasm PROPERTIES OUTPUT_NAME vorandel_table SUFFIX .cjs
                      LINK_DEPENDS ${module_js})
set(exported VorandelTableNew VorandelTableFree VorandelTableInput VorandelTableInputCapacity
             VorandelTableApply VorandelTableLoad VorandelTableText VorandelTableAnswer)
list(TRANSFORM exported PREPEND _)
list(JOIN exported , exported)
target_link_options(vorandel_table_wasm PRIVATE
  -fexceptions -flto --no-entry
  -sMODULARIZE=1 -sEXPORT_NAME=VorandelTable -sENVIRONMENT=node
  -sFILESYSTEM=0 -sMALLOC=emmalloc
  # Compiled as it loads: this emscripten would fetch() the file in a Node that has fetch.
  -sWASM_ASYNC_COMPILATION=0
  # A server holds many tables in one module: a small start, grown as they come.
  -sTOTAL_STACK=65536 -sINITIAL_MEMORY=1048576 -sALLOW_MEMORY_GROWTH=1
  # The server's process is its own: no handlers of ours on its exceptions and rejections.
  -sNODEJS_CATCH_EXIT=0 -sNODEJS_CATCH_REJECTION=0
  -sEXPORTED_FUNCTIONS=${exported}
  --post-js ${module_js})
