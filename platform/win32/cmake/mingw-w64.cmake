# Cross-builds for 64-bit Windows with Debian's MinGW-w64 (g++-mingw-w64-x86-64-posix), or for the
# processor a toolchain file that includes this one names first (mingw-w64-i686.cmake). The posix
# thread model, since GoogleTest needs std::thread and std::mutex, which GCC's win32 model lacks.
set(CMAKE_SYSTEM_NAME Windows)
if(NOT DEFINED mingw_target)
    set(CMAKE_SYSTEM_PROCESSOR x86_64)
    set(mingw_target x86_64-w64-mingw32)
endif()
set(CMAKE_C_COMPILER ${mingw_target}-gcc-posix)
set(CMAKE_CXX_COMPILER ${mingw_target}-g++-posix)
set(CMAKE_RC_COMPILER ${mingw_target}-windres)
set(CMAKE_FIND_ROOT_PATH /usr/${mingw_target})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Every program stands alone: GCC's runtime, libstdc++ and winpthread linked in, so that an .exe
# imports only the system's DLLs and runs from wherever it is copied. Optimised builds are
# stripped, as they ship.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
foreach(config RELEASE MINSIZEREL)
    set(CMAKE_EXE_LINKER_FLAGS_${config}_INIT "-s")
endforeach()

# No link time in the programs' headers, so that a build is the same at any time.
string(APPEND CMAKE_EXE_LINKER_FLAGS_INIT " -Wl,--no-insert-timestamp")

# The protections MinGW-w64 gives a program, as Debian's flags give one on Linux (docs/windows.md):
# a canary in every function with arrays or addresses of locals (-fstack-protector-strong), and
# the C library's copying and printing functions checked against the sizes the compiler knows
# (_FORTIFY_SOURCE, which MinGW-w64's headers honour in an optimised build only); both call into
# GCC's libssp, linked statically with the rest. ASLR and DEP (DYNAMIC_BASE, NX_COMPAT, with the
# relocations) are ld's defaults.
set(CMAKE_C_FLAGS_INIT "-fstack-protector-strong -D_FORTIFY_SOURCE=2")
set(CMAKE_CXX_FLAGS_INIT "-fstack-protector-strong -D_FORTIFY_SOURCE=2")
# A 32-bit program may register exception handlers on the stack (SEH), which Windows calls only
# if they are listed in the program's table of safe handlers (SafeSEH), which GNU ld cannot
# write: a program with no such table is taken as one whose handlers are all safe. This one
# registers none (its C++ exceptions unwind by DWARF-2 tables, its C runtime catches faults with
# vectored and unhandled-exception filters, which are no SEH): NO_SEH tells Windows that no
# handler on the stack can be the program's, so that none forged there is run.
if(CMAKE_SYSTEM_PROCESSOR MATCHES "^i.86$")
    string(APPEND CMAKE_EXE_LINKER_FLAGS_INIT " -Wl,--no-seh")
endif()

# Tests and gtest_discover_tests run the programs under Wine; the top CMakeLists.txt adds the
# build folder's prefix.
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/wine.sh)
