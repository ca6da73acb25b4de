# An application may define UNICODE: the public headers must then read exactly as they do without
# it, or a member would take the name a windows.h A/W macro gives it (TextOutW) and an application
# would call a function the library does not have. Preprocesses casement.h both ways and
# compares the lines that come from the library's own headers.
#
#   cmake -DCXX_COMPILER=... -DSOURCE_DIR=... -DWORK_DIR=... -P unicode_headers.cmake
cmake_minimum_required(VERSION 3.20)

set(source ${WORK_DIR}/unicode_headers.cpp)
file(WRITE ${source} "#include \"casement.h\"\n")

# The library's own lines of the preprocessed text, each prefixed with its file.
function(own_lines result)
  execute_process(COMMAND ${CXX_COMPILER} -std=c++17 ${ARGN} -I${SOURCE_DIR} -E ${source}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE text ERROR_VARIABLE errors)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "unicode headers: preprocessing with '${ARGN}' failed:\n${errors}")
  endif()
  # Keep the line markers and the lines of the project's headers.
  string(REPLACE ";" "\\;" text "${text}")
  string(REPLACE "\n" ";" lines "${text}")
  set(own)
  set(file "")
  foreach(line IN LISTS lines)
    if(line MATCHES "^# [0-9]+ \"([^\"]*)\"")
      set(file "${CMAKE_MATCH_1}")
    elseif(NOT line STREQUAL "" AND file MATCHES "^${SOURCE_DIR}/" )
      list(APPEND own "${file}: ${line}")
    endif()
  endforeach()
  set(${result} "${own}" PARENT_SCOPE)
endfunction()

own_lines(ansi)
own_lines(unicode -DUNICODE -D_UNICODE)
list(LENGTH ansi count)
if(count EQUAL 0)
  message(FATAL_ERROR "unicode headers: no line of the library's headers found")
endif()
set(differences 0)
foreach(i RANGE 0 ${count})
  if(i EQUAL count)
    break()
  endif()
  list(GET ansi ${i} a)
  list(GET unicode ${i} u)
  if(NOT a STREQUAL u)
    message("without UNICODE: ${a}\n   with UNICODE: ${u}")
    math(EXPR differences "${differences} + 1")
  endif()
endforeach()
list(LENGTH unicode unicode_count)
if(NOT unicode_count EQUAL count OR differences GREATER 0)
  message(FATAL_ERROR "unicode headers: ${differences} lines read differently with UNICODE "
                      "(${count} and ${unicode_count} lines); see casement.h for the pattern")
endif()
message("unicode headers: ${count} lines of the library's headers read the same with UNICODE")
