# The back end the build makes the program for: ARRAYSUM_BACKEND, one of the back ends that
# CMakePresets.json lists (the presets of each, platform/NAME/presets.json, name its folder),
# defaulted from the toolchain. Its platform/NAME/backend.cmake sets the build up for it and
# provides what the shared CMake asks of a back end, listed and checked below.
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
if(EXISTS ${backend_file})
    include(${backend_file})
endif()

# What the build asks of every back end, checked as soon as its backend.cmake is read (and its
# targets once its folder is: backend_check_targets), so that a back end missing one is told
# here, with every one it lacks, rather than failing somewhere later. Each "HOOK|what it is":
# commands by their call, then variables, then targets.
set(backend_hooks
    "platform_find_toolkit()|a macro: finds the toolkit, for the whole build (top-level CMakeLists.txt)"
    "platform_add_form(TARGET NAME FILE)|a function: builds the form resource FILE into TARGET as NAME (ui/, the tests)"
    "platform_add_program()|a function: makes app/'s program arraysum what ships, its install rules and resources"
    "platform_add_program_tests()|a function: the end-to-end tests of the program (the back end's app/tests/)"
    "platform_add_packaging()|a macro: the packages made from the installed program (top level)"
    "PLATFORM_LAYOUT_JSON|ON or OFF: whether the tests read a form's layout from the JSON formlayout writes"
    "PLATFORM_WINDOW_TESTS|the folder of the window's tests in the back end's own (its ui/tests/), or empty")
set(backend_targets
    "platform|the component layer, the library that ui/ links (platform/${ARRAYSUM_BACKEND}/CMakeLists.txt)")
set(backend_test_targets
    "platform_testmain|what the window's tests in ui/ link: the toolkit's test library, the shared tests' headers (platform/${ARRAYSUM_BACKEND}/tests/CMakeLists.txt)")

# backend_missing(OUT ENTRY...): the entries whose hook the back end has not defined, one a line.
function(backend_missing out)
    set(missing "")
    foreach(entry IN LISTS ARGN)
        string(REGEX MATCH "^([^|(]*)(\\(?)[^|]*\\|(.*)$" hook "${entry}")
        set(name ${CMAKE_MATCH_1})
        set(what "${CMAKE_MATCH_3}")
        if(CMAKE_MATCH_2)
            set(kind COMMAND)
        elseif(name MATCHES "^PLATFORM_")
            set(kind DEFINED)
        else()
            set(kind TARGET)
        endif()
        if(NOT ${kind} ${name})
            string(REGEX REPLACE "\\|.*" "" hook "${entry}")
            string(APPEND missing "\n  ${hook}: ${what}")
        endif()
    endforeach()
    set(${out} "${missing}" PARENT_SCOPE)
endfunction()

backend_missing(missing ${backend_hooks})
if(missing)
    if(NOT EXISTS ${backend_file})
        set(where "has no platform/${ARRAYSUM_BACKEND}/backend.cmake, which must define")
    else()
        set(where "does not define in platform/${ARRAYSUM_BACKEND}/backend.cmake")
    endif()
    message(FATAL_ERROR "The back end ${ARRAYSUM_BACKEND} ${where} what the build asks of a back end "
        "(cmake/backend.cmake):${missing}")
endif()

# backend_check_targets(): the same for the targets, once platform/ has added the back end's folder.
function(backend_check_targets)
    if(BUILD_TESTING AND PLATFORM_WINDOW_TESTS)
        list(APPEND backend_targets ${backend_test_targets})
    endif()
    backend_missing(missing ${backend_targets})
    if(missing)
        message(FATAL_ERROR "The back end ${ARRAYSUM_BACKEND}'s folder platform/${ARRAYSUM_BACKEND}/ does not "
            "build the targets the build asks of a back end (cmake/backend.cmake):${missing}")
    endif()
endfunction()

# scripts/setup.sh reads the same list, with sed (it runs before anything that reads JSON is
# installed), and test.sh runs the presets of the back ends it finds: this sees it find them all.
if(BUILD_TESTING)
    list(JOIN backends " " names)
    add_test(NAME backends_test COMMAND bash -c [[source scripts/setup.sh && echo "back ends: ${backends[*]}."]]
        WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
    set_tests_properties(backends_test PROPERTIES PASS_REGULAR_EXPRESSION "^back ends: ${names}\\.\n$")
    # A back end begun as a newcomer begins one is told every hook it has yet to write (configured
    # with this machine's compiler, so once, in a build that is not cross-compiled).
    if(NOT CMAKE_CROSSCOMPILING)
        add_test(NAME backend_hooks_test COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/tests/backend_hooks_test.sh ${PROJECT_SOURCE_DIR})
    endif()
endif()
