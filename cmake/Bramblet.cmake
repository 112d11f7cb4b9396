# Helpers that keep every module's CMakeLists.txt to a line or two.

set(BRAMBLET_WARNINGS -Wall -Wextra -Wno-missing-field-initializers)

if(BRAMBLET_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

# bramblet_module(NAME [DEPS targets...])
# A static library made of every .cpp in the calling folder. It is always linked whole, so that
# component types register themselves through static objects without being referenced.
function(bramblet_module name)
  cmake_parse_arguments(M "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    # A module still being written: headers only until its first source file lands.
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${M_DEPS})
    return()
  endif()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  target_compile_options(${name} PRIVATE ${BRAMBLET_WARNINGS})
  target_link_libraries(${name} PUBLIC ${M_DEPS})
endfunction()

# Links modules whole into an executable (see bramblet_module).
function(bramblet_link_whole target)
  foreach(lib ${ARGN})
    get_target_property(type ${lib} TYPE)
    if(type STREQUAL "STATIC_LIBRARY")
      target_link_libraries(${target} PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${lib}>")
    else()
      target_link_libraries(${target} PRIVATE ${lib})
    endif()
  endforeach()
endfunction()

# bramblet_test(NAME [DEPS modules...] [LIBS plain-libs...])
# One GoogleTest executable made of every .cpp in the calling folder.
function(bramblet_test name)
  cmake_parse_arguments(T "" "" "DEPS;LIBS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_executable(test_${name} ${sources})
  target_compile_options(test_${name} PRIVATE ${BRAMBLET_WARNINGS})
  bramblet_link_whole(test_${name} ${T_DEPS})
  target_link_libraries(test_${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock)
  target_compile_definitions(test_${name} PRIVATE
    BRAMBLET_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
    BRAMBLET_GENERATED_CONTENT="${BRAMBLET_GENERATED_CONTENT}")
  add_test(NAME ${name} COMMAND test_${name})
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy;ALSOFT_DRIVERS=null")
endfunction()
