# Renders the tracing book's spoken names with espeak-ng: one WAV per line of LIST
# ("clip name<TAB>text"), into OUT. Run by the build (tools/CMakeLists.txt).
file(STRINGS ${LIST} lines)
file(MAKE_DIRECTORY ${OUT})
foreach(line IN LISTS lines)
  if(line MATCHES "^#" OR line STREQUAL "")
    continue()
  endif()
  string(REPLACE "\t" ";" parts "${line}")
  list(GET parts 0 name)
  list(GET parts 1 text)
  # A friendly, slow voice for small children; the text is passed as one argument (no shell).
  execute_process(COMMAND ${ESPEAK} -v en-us+f3 -s 120 -p 60 -w ${OUT}/${name}.wav "${text}"
                  RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "espeak-ng failed for ${name}")
  endif()
endforeach()
file(TOUCH ${STAMP})
