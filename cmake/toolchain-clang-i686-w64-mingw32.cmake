# Windows i686 with Clang and the MinGW-w64 runtime.
set(CMAKE_SYSTEM_PROCESSOR i686)
set(CASEMENT_MINGW_TRIPLE i686-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-clang-toolchain.cmake)
