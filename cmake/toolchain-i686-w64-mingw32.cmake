# Windows i686 with MinGW-w64.
set(CMAKE_SYSTEM_PROCESSOR i686)
set(CASEMENT_MINGW_TRIPLE i686-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-toolchain.cmake)
