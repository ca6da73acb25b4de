# Shared part of the Clang toolchain files: cross-compiles for Windows with Clang for the triple in
# CASEMENT_MINGW_TRIPLE, using the C and C++ runtimes of the MinGW-w64 GCC of that triple (its
# posix-thread variant, as the GCC toolchain files do), linked by LLVM's linker. Like the GCC
# files, these refer to nothing else of the source tree.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_C_COMPILER clang)
set(CMAKE_CXX_COMPILER clang++)
set(CMAKE_C_COMPILER_TARGET ${CASEMENT_MINGW_TRIPLE})
set(CMAKE_CXX_COMPILER_TARGET ${CASEMENT_MINGW_TRIPLE})
set(CMAKE_RC_COMPILER ${CASEMENT_MINGW_TRIPLE}-windres)

# The GCC runtime: /usr/lib/gcc/TRIPLE/VERSION-posix, the newest one installed.
file(GLOB casement_gcc_runtimes LIST_DIRECTORIES true /usr/lib/gcc/${CASEMENT_MINGW_TRIPLE}/*-posix)
list(SORT casement_gcc_runtimes COMPARE NATURAL ORDER DESCENDING)
list(GET casement_gcc_runtimes 0 casement_gcc_runtime)
if(NOT casement_gcc_runtime)
  message(FATAL_ERROR "no MinGW-w64 GCC posix runtime in /usr/lib/gcc/${CASEMENT_MINGW_TRIPLE}")
endif()
set(casement_cxx_headers ${casement_gcc_runtime}/include/c++)
string(JOIN " " casement_clang_includes
       -isystem ${casement_cxx_headers}
       -isystem ${casement_cxx_headers}/${CASEMENT_MINGW_TRIPLE}
       -isystem ${casement_cxx_headers}/backward)
set(CMAKE_CXX_FLAGS_INIT "${casement_clang_includes}")
# -pthread: Clang's driver then names the pthread library after libgcc_eh, which the posix
# runtime's libstdc++ and libgcc_eh need.
# -B: the start files crtbegin.o and crtend.o of that runtime, as GCC links them, instead of the
# ones of the MinGW-w64 CRT that Clang's driver picks by default. On i686 the GCC runtime unwinds
# with DWARF tables that its crtbegin.o registers with libgcc at start-up; without it no throw
# finds its handler and every C++ exception ends the program in std::terminate.
# -fuse-ld=lld: the runtime's objects and Clang's both carry the type_info objects and names of
# std::exception and its kin as COMDAT data, GCC's marked "same size" and padded to their
# alignment, Clang's marked "any" and unpadded. The contents are identical; GNU ld warns about the
# size of every such pair in every link, while LLVM's linker in its MinGW mode knows the two
# compilers' conventions and merges them.
string(JOIN " " casement_clang_link_flags
       -fuse-ld=lld -pthread -B${casement_gcc_runtime}/ -L${casement_gcc_runtime})
set(CMAKE_EXE_LINKER_FLAGS_INIT "${casement_clang_link_flags}")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "${casement_clang_link_flags}")

set(CMAKE_FIND_ROOT_PATH /usr/${CASEMENT_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
