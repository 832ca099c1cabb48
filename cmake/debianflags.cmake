# Debian's build flags for a build of the desktop program, as every Debian package is built with
# them: included before project() (CMakeLists.txt) when the cache variable DEBIAN_BUILD_FLAGS is ON,
# as the Qt back end's presets set it. dpkg-buildflags gives them, run with the environment the
# preset declares (DEB_BUILD_MAINT_OPTIONS=hardening=+all; DEB_BUILD_OPTIONS=noopt for a debugging
# build, where it leaves out -O2 and the fortified functions, which need an optimised build and
# which the sanitizers' own checks of the same functions would stand in the way of; the sanitizers
# themselves as DEB_CXXFLAGS_MAINT_APPEND and DEB_LDFLAGS_MAINT_APPEND), and
# they become the first flags of the build (CMAKE_<LANG>_FLAGS_INIT, CMAKE_*_LINKER_FLAGS_INIT): the
# build type's own flags come after them, and a flag given on the command line still wins.
# CMake has no preprocessor's flags of its own: CPPFLAGS go with the compiler's, as debhelper
# passes them to CMake.
#
# Debian 12's dpkg (1.21) knows no stack clash protection nor control-flow protection, which
# Debian 13's (1.22) gives on amd64 with hardening=+all: on amd64 they are added where
# dpkg-buildflags left them out, so that the program is built the same on both.
if(NOT DEBIAN_BUILD_FLAGS)
    return()
endif()
find_program(DPKG_BUILDFLAGS dpkg-buildflags)
if(NOT DPKG_BUILDFLAGS)
    message(FATAL_ERROR "dpkg-buildflags is missing: sudo apt-get install dpkg-dev, or configure with -DDEBIAN_BUILD_FLAGS=OFF")
endif()

# debian_build_flag(NAME VARIABLE): dpkg-buildflags' NAME (CXXFLAGS, LDFLAGS...) in VARIABLE. Run in
# the source folder, whose path its fixfilepath feature maps to ".": the file names the compiler
# writes are the project's own maps' (-ffile-prefix-map, CMakeLists.txt), which come after it.
function(debian_build_flag name variable)
    execute_process(COMMAND ${DPKG_BUILDFLAGS} --get ${name}
        WORKING_DIRECTORY ${CMAKE_CURRENT_LIST_DIR}/..
        OUTPUT_VARIABLE value OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    set(${variable} "${value}" PARENT_SCOPE)
endfunction()

debian_build_flag(CPPFLAGS cppflags)
debian_build_flag(CXXFLAGS cxxflags)
debian_build_flag(CFLAGS cflags)
debian_build_flag(LDFLAGS ldflags)
execute_process(COMMAND dpkg --print-architecture OUTPUT_VARIABLE architecture OUTPUT_STRIP_TRAILING_WHITESPACE)
if(architecture STREQUAL "amd64" AND "$ENV{DEB_BUILD_MAINT_OPTIONS}" MATCHES "hardening=\\+all")
    foreach(flag -fstack-clash-protection -fcf-protection)
        foreach(language cxxflags cflags)
            if(NOT " ${${language}} " MATCHES " ${flag}[ =]")
                string(APPEND ${language} " ${flag}")
            endif()
        endforeach()
    endforeach()
endif()
set(CMAKE_CXX_FLAGS_INIT "${cxxflags} ${cppflags}")
set(CMAKE_C_FLAGS_INIT "${cflags} ${cppflags}")
foreach(kind EXE SHARED MODULE)
    set(CMAKE_${kind}_LINKER_FLAGS_INIT "${ldflags}")
endforeach()
message(STATUS "Debian's build flags (DEB_BUILD_MAINT_OPTIONS=$ENV{DEB_BUILD_MAINT_OPTIONS}, DEB_BUILD_OPTIONS=$ENV{DEB_BUILD_OPTIONS}): ${CMAKE_CXX_FLAGS_INIT}; ${ldflags}")
