# Cross-builds for 32-bit Windows (i686) with Debian's MinGW-w64 (g++-mingw-w64-i686-posix): the
# program as it ships, since a 32-bit program runs on 32- and 64-bit Windows alike.
set(CMAKE_SYSTEM_PROCESSOR i686)
set(mingw_target i686-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64.cmake)
