# The back end the build makes the program for: ARRAYSUM_BACKEND, one of the back ends that
# CMakePresets.json lists (the presets of each, platform/NAME/presets.json, name its folder),
# defaulted from the toolchain. Its platform/NAME/backend.cmake sets the build up for it and
# provides what the shared CMake asks of a back end; that file lists it.
file(READ ${PROJECT_SOURCE_DIR}/CMakePresets.json presets)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/CMakePresets.json)
string(JSON count LENGTH "${presets}" include)
math(EXPR last "${count} - 1")
set(backends "")
foreach(index RANGE ${last})
    string(JSON file GET "${presets}" include ${index})
    cmake_path(GET file PARENT_PATH folder)
    cmake_path(GET folder FILENAME backend)
    list(APPEND backends ${backend})
endforeach()

if(EMSCRIPTEN)
    set(default_backend web)
elseif(WIN32)
    set(default_backend win32)
else()
    set(default_backend qt)
endif()
set(ARRAYSUM_BACKEND ${default_backend} CACHE STRING "The back end the program is built for: ${backends}")
set_property(CACHE ARRAYSUM_BACKEND PROPERTY STRINGS ${backends})
if(NOT ARRAYSUM_BACKEND IN_LIST backends)
    list(JOIN backends ", " names)
    message(FATAL_ERROR "ARRAYSUM_BACKEND is \"${ARRAYSUM_BACKEND}\", which is no back end of this project. "
        "The back ends are ${names}: the folders platform/NAME/ whose presets CMakePresets.json includes.")
endif()
set(backend_file ${PROJECT_SOURCE_DIR}/platform/${ARRAYSUM_BACKEND}/backend.cmake)
if(NOT EXISTS ${backend_file})
    message(FATAL_ERROR "The back end ${ARRAYSUM_BACKEND} has no platform/${ARRAYSUM_BACKEND}/backend.cmake, "
        "which provides what the build asks of a back end (platform/qt/backend.cmake lists it).")
endif()
include(${backend_file})

# scripts/setup.sh reads the same list, with sed (it runs before anything that reads JSON is
# installed), and test.sh runs the presets of the back ends it finds: this sees it find them all.
if(BUILD_TESTING)
    list(JOIN backends " " names)
    add_test(NAME backends_test COMMAND bash -c [[source scripts/setup.sh && echo "back ends: ${backends[*]}."]]
        WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
    set_tests_properties(backends_test PROPERTIES PASS_REGULAR_EXPRESSION "^back ends: ${names}\\.\n$")
endif()
