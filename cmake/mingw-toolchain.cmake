# Shared part of the toolchain files: cross-compiles for Windows with the MinGW-w64 posix-thread
# compilers of the triple in CASEMENT_MINGW_TRIPLE. The files are installed with the package and
# refer to nothing else of the source tree.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_C_COMPILER ${CASEMENT_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${CASEMENT_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${CASEMENT_MINGW_TRIPLE}-windres)
set(CMAKE_FIND_ROOT_PATH /usr/${CASEMENT_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
