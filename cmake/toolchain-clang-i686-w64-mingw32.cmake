# Windows i686 with Clang and the MinGW-w64 runtime.
set(CMAKE_SYSTEM_PROCESSOR i686)
set(CASEMENT_MINGW_TRIPLE i686-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-clang-toolchain.cmake)

# On this target GCC gives a parameter of an empty class type (an iterator tag, say) a stack slot
# of its own; Clang 14 leaves it out. Code from the two compilers then disagrees about where the
# later arguments are and how many bytes a callee pops, and the two meet inside the GCC-built
# libstdc++: std::string builds strings through _M_construct(first, last, forward_iterator_tag),
# a template that Clang's objects instantiate too, and the linker keeps one copy for the runtime's
# callers and the program's alike. Every substr then unbalances the stack. No option of Clang
# changes its choice, so a Clang that makes it is refused here, before it builds broken programs.
if(NOT CMAKE_IN_TRY_COMPILE)
  set(casement_probe ${CMAKE_BINARY_DIR}/CMakeFiles/casement_empty_class_argument.cpp)
  file(WRITE ${casement_probe} "struct Empty {};\nint Second(Empty, int second) { return second; }\n")
  execute_process(
    COMMAND ${CMAKE_CXX_COMPILER} --target=${CASEMENT_MINGW_TRIPLE} -O2 -S -o - ${casement_probe}
    OUTPUT_VARIABLE casement_probe_code ERROR_VARIABLE casement_probe_error
    RESULT_VARIABLE casement_probe_result)
  # GCC's layout: the return address at 0(%esp), the empty class's slot at 4, `second` at 8.
  if(NOT casement_probe_result EQUAL 0 OR NOT casement_probe_code MATCHES "8\\(%esp\\)")
    message(FATAL_ERROR
      "${CMAKE_CXX_COMPILER} does not pass an empty class argument in a stack slot of its own on "
      "${CASEMENT_MINGW_TRIPLE} as GCC does, so its code cannot share the GCC-built libstdc++ "
      "(std::string's members would corrupt the stack). Build i686 with GCC (tools/configure "
      "x86); Clang works for x64 (tools/configure clang-x64).\n${casement_probe_error}")
  endif()
endif()
