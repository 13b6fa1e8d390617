# The table (src/rules/table, its C functions in wasm/ too) needs nothing but the standard
# library. Run by ctest as `cmake -P`, with:
#   CXX         the compiler
#   SOURCE_DIR  the source tree
#   ROOT        the table's include root, the only one each file is compiled with here
#   LINKS       what vorandel_table links: nothing
#   ABI_LINKS   what vorandel_table_abi links: the table alone
# Each file's includes must name a header of the table or of the standard library, and every
# header the compiler reaches from it (-M) in the source tree must be the table's: so nothing of
# src/platform, src/board, the scene or any other library is reached. It prints the include
# graph: what each file includes, and how many headers that reaches.

cmake_minimum_required(VERSION 3.22)

set(failures "")
if(NOT LINKS STREQUAL "")
  string(APPEND failures "vorandel_table links ${LINKS}\n")
endif()
if(NOT ABI_LINKS STREQUAL "vorandel_table")
  string(APPEND failures "vorandel_table_abi links ${ABI_LINKS}, not vorandel_table alone\n")
endif()

# The headers of the C++20 standard library, and the C library's by both their names.
set(standard
    algorithm any array atomic barrier bit bitset charconv chrono codecvt compare complex concepts
    condition_variable coroutine deque exception execution filesystem format forward_list fstream
    functional future initializer_list iomanip ios iosfwd iostream istream iterator latch limits
    list locale map memory memory_resource mutex new numbers numeric optional ostream queue random
    ranges ratio regex scoped_allocator semaphore set shared_mutex source_location span sstream
    stack stdexcept stop_token streambuf string string_view syncstream system_error thread tuple
    type_traits typeindex typeinfo unordered_map unordered_set utility valarray variant vector
    version)
foreach(c assert ctype errno fenv float inttypes limits locale math setjmp signal stdarg stddef
          stdint stdio stdlib string time uchar wchar wctype)
  list(APPEND standard c${c} ${c}.h)
endforeach()

set(table ${SOURCE_DIR}/src/rules/table)
file(GLOB files RELATIVE ${table} ${table}/*.h ${table}/*.cpp ${table}/wasm/*.h ${table}/wasm/*.cpp)
list(SORT files)
set(graph "")
set(reached "")
foreach(file ${files})
  # What the file names.
  file(STRINGS ${table}/${file} lines REGEX "^[ \t]*#[ \t]*include")
  set(names "")
  foreach(line ${lines})
    if(line MATCHES "#[ \t]*include[ \t]*<([^>]+)>")
      set(name ${CMAKE_MATCH_1})
      list(APPEND names "<${name}>")
      if(NOT name IN_LIST standard)
        string(APPEND failures "${file} includes <${name}>, which is not the standard library's\n")
      endif()
    elseif(line MATCHES "#[ \t]*include[ \t]*\"([^\"]+)\"")
      set(name ${CMAKE_MATCH_1})
      if(name MATCHES "^rules/table/(.*)")
        list(APPEND names ${CMAKE_MATCH_1})
      else()
        list(APPEND names "\"${name}\"")
        string(APPEND failures "${file} includes \"${name}\", not a header of the table\n")
      endif()
    else()
      string(APPEND failures "${file}: an include that names no header: ${line}\n")
    endif()
  endforeach()
  list(JOIN names " " names)
  if(names STREQUAL "")
    set(names "nothing")
  endif()
  string(APPEND graph "  ${file}: ${names}\n")

  # What the compiler reaches from it, with the table's include root alone.
  execute_process(
    COMMAND ${CXX} -std=c++20 -x c++ -M -I${ROOT} ${table}/${file}
    RESULT_VARIABLE status OUTPUT_VARIABLE deps ERROR_VARIABLE errors)
  if(NOT status EQUAL 0)
    string(APPEND failures "${file} does not compile with the table's include root alone:\n${errors}")
    continue()
  endif()
  string(REPLACE "\\\n" " " deps "${deps}")
  string(REGEX REPLACE "^[^:]*:" "" deps "${deps}")
  separate_arguments(deps UNIX_COMMAND "${deps}")
  foreach(dep ${deps})
    get_filename_component(real ${dep} REALPATH)
    if(real STREQUAL "${table}/${file}")
      continue()
    endif()
    list(APPEND reached ${real})
    string(FIND "${real}" "${SOURCE_DIR}/" in_tree)
    string(FIND "${real}" "${table}/" in_table)
    if(in_tree EQUAL 0 AND NOT in_table EQUAL 0)
      file(RELATIVE_PATH shown ${SOURCE_DIR} ${real})
      string(APPEND failures "${file} reaches ${shown}, outside the table\n")
    endif()
  endforeach()
endforeach()

list(REMOVE_DUPLICATES reached)
set(own 0)
set(system 0)
foreach(header ${reached})
  string(FIND "${header}" "${table}/" in_table)
  if(in_table EQUAL 0)
    math(EXPR own "${own} + 1")
  else()
    math(EXPR system "${system} + 1")
  endif()
endforeach()
list(LENGTH files count)
message("The table's include graph (src/rules/table; <...> the standard library's):\n${graph}"
        "vorandel_table links nothing; vorandel_table_abi links vorandel_table.\n"
        "Its ${count} files reach ${own} of its headers and ${system} headers of the standard library "
        "(${CXX}), nothing else.")
if(NOT failures STREQUAL "")
  message(FATAL_ERROR "The table reaches beyond itself and the standard library:\n${failures}")
endif()
