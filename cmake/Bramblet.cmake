# Helpers that keep every module's CMakeLists.txt to a line or two.

# Test definitions (TEST, TEST_F, TEST_P) per ctest shard of a test executable.
set(BRAMBLET_TESTS_PER_SHARD 10)

# Warnings are errors: a warning that reaches main stays fixed.
# -Wsubobject-linkage is off: it fires on coroutine frames that hold a type from an anonymous
# namespace once that file is compiled inside a unity batch (a false alarm there).
set(BRAMBLET_WARNINGS -Wall -Wextra -Wno-missing-field-initializers -Werror)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  list(APPEND BRAMBLET_WARNINGS -Wno-subobject-linkage)  # GCC's own warning; clang has no such option
endif()

if(BRAMBLET_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

# Our modules are shared libraries: component types, systems and loaders register themselves
# through static objects that nothing references, and a shared library runs them when it is
# loaded. --no-as-needed keeps the linker from dropping such a library.
add_link_options(-Wl,--no-as-needed)

# Precompiled headers: the JSON reader and the standard headers every engine file pulls in (and
# GoogleTest for tests) are compiled once per build, not once per file. Every target is built
# position-independent with the same warnings so that one header image serves them all.
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
add_compile_definitions(_REENTRANT)  # SDL's flags define it; the header image must see the same
# Clang refuses a header image built without the threads flag in a file compiled with it (SDL's
# flags add it): every file gets it, so one image fits all.
if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  add_compile_options(-pthread)
endif()
set(BRAMBLET_PCH_HEADERS
  <algorithm> <cstdint> <filesystem> <functional> <memory> <string> <string_view> <unordered_map>
  <vector> <nlohmann/json.hpp>)
file(WRITE ${CMAKE_BINARY_DIR}/pch_anchor.cpp "// the translation unit that builds the shared precompiled headers\n")
add_library(bramblet_pch OBJECT ${CMAKE_BINARY_DIR}/pch_anchor.cpp)
target_compile_options(bramblet_pch PRIVATE ${BRAMBLET_WARNINGS})
target_link_libraries(bramblet_pch PRIVATE nlohmann_json::nlohmann_json)
target_precompile_headers(bramblet_pch PRIVATE ${BRAMBLET_PCH_HEADERS})
add_library(bramblet_test_pch OBJECT ${CMAKE_BINARY_DIR}/pch_anchor.cpp)
target_compile_options(bramblet_test_pch PRIVATE ${BRAMBLET_WARNINGS})
target_link_libraries(bramblet_test_pch PRIVATE nlohmann_json::nlohmann_json GTest::gtest)
target_precompile_headers(bramblet_test_pch PRIVATE ${BRAMBLET_PCH_HEADERS} <gtest/gtest.h>)
# Tests are executables (-fPIE, not -fPIC): their header image is built the same way.
set_target_properties(bramblet_test_pch PROPERTIES POSITION_INDEPENDENT_CODE OFF)

function(bramblet_wrap_deps out)
  set(${out} "${ARGN}" PARENT_SCOPE)
endfunction()

# bramblet_module(NAME [DEPS targets...])
# A shared library made of every .cpp in the calling folder.
function(bramblet_module name)
  cmake_parse_arguments(M "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    # A module still being written: an empty library until its first source file lands.
    set(sources ${CMAKE_BINARY_DIR}/empty_module.cpp)
    if(NOT EXISTS ${sources})
      file(WRITE ${sources} "// a module with headers only\n")
    endif()
  endif()
  add_library(${name} SHARED ${sources})
  set_property(GLOBAL APPEND PROPERTY BRAMBLET_MODULES ${name})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  target_compile_options(${name} PRIVATE ${BRAMBLET_WARNINGS})
  target_precompile_headers(${name} REUSE_FROM bramblet_pch)
  bramblet_wrap_deps(deps ${M_DEPS})
  target_link_libraries(${name} PUBLIC ${deps})
endfunction()

# Links modules into an executable (see bramblet_wrap_deps).
function(bramblet_link_whole target)
  bramblet_wrap_deps(deps ${ARGN})
  target_link_libraries(${target} PRIVATE ${deps})
endfunction()

# bramblet_test(NAME [DEPS modules...] [LIBS plain-libs...])
# One GoogleTest executable made of every .cpp in the calling folder.
function(bramblet_test name)
  cmake_parse_arguments(T "" "" "DEPS;LIBS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_executable(test_${name} ${sources})
  target_compile_options(test_${name} PRIVATE ${BRAMBLET_WARNINGS})
  set_target_properties(test_${name} PROPERTIES POSITION_INDEPENDENT_CODE OFF)
  target_precompile_headers(test_${name} REUSE_FROM bramblet_test_pch)
  bramblet_link_whole(test_${name} ${T_DEPS} ${T_LIBS})
  target_link_libraries(test_${name} PRIVATE GTest::gtest GTest::gmock)
  target_compile_definitions(test_${name} PRIVATE
    BRAMBLET_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
    BRAMBLET_GENERATED_CONTENT="${BRAMBLET_GENERATED_CONTENT}")
  # The executable runs as shards, ctest tests of their own ("colouring.3of13"), about ten test
  # definitions each: a parallel run spreads one executable's cases over the cores, so no single
  # executable bounds the suite, while the processes stay few. (A process per case starts the
  # libraries, fonts and sound a thousand times: a third more CPU, which a two-core machine
  # feels.) GoogleTest deals the cases out (GTEST_TOTAL_SHARDS / GTEST_SHARD_INDEX); every case
  # runs in exactly one shard, and `ctest -R colouring` still picks one executable's shards.
  set(definitions 0)
  foreach(source ${sources})
    file(STRINGS ${source} lines REGEX "^(TEST|TEST_F|TEST_P|TYPED_TEST)\\(")
    list(LENGTH lines n)
    math(EXPR definitions "${definitions} + ${n}")
  endforeach()
  math(EXPR shards "(${definitions} + ${BRAMBLET_TESTS_PER_SHARD} - 1) / ${BRAMBLET_TESTS_PER_SHARD}")
  if(shards LESS 1)
    set(shards 1)
  endif()
  math(EXPR last "${shards} - 1")
  foreach(index RANGE ${last})
    math(EXPR number "${index} + 1")
    set(test ${name}.${number}of${shards})
    add_test(NAME ${test} COMMAND test_${name})
    set_tests_properties(${test} PROPERTIES ENVIRONMENT
      "GTEST_TOTAL_SHARDS=${shards};GTEST_SHARD_INDEX=${index};SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy;ALSOFT_DRIVERS=null")
  endforeach()
endfunction()

# Counts heap allocations by replacing the global operator new: linked only into the test and
# benchmark executables that check "no allocation per frame".
add_library(allocation_counter OBJECT ${CMAKE_SOURCE_DIR}/tests/support/alloc/allocation_counter.cpp)
target_include_directories(allocation_counter PUBLIC ${CMAKE_SOURCE_DIR})
