# The web back end, for browsers through Emscripten. What the build asks of a back end is listed
# and checked in cmake/backend.cmake, named the same here; it has no platform_testmain, since the page
# tests drive the window (platform_add_program_tests).

# Tests run under Node, whose fetch Emscripten 3.1.6 would mistake for a browser's when it loads
# the .wasm file.
# A page has no file system (-sFILESYSTEM=0, page/program.cmake), and the tests write no files.
# Told so, GoogleTest (built from its sources after this, with all it tests) does not look for a
# working directory, without which 1.16 stops at start (1.12 knows no such setting and needs none).
if(BUILD_TESTING)
    set(CMAKE_CROSSCOMPILING_EMULATOR "${CMAKE_CROSSCOMPILING_EMULATOR};--no-experimental-fetch")
    add_compile_definitions(GTEST_HAS_FILE_SYSTEM=0)
endif()

# platform_find_toolkit(): the browser's DOM comes with Emscripten (embind).
macro(platform_find_toolkit)
endmacro()

# platform_add_form(TARGET NAME FILE): builds FILE into the program that links TARGET as the form
# resource NAME, where TForm finds it ("/forms/NAME"). page/formresource.py makes its text a source
# of its own, so the page needs no file system, again whenever FILE changes. The target keeps the
# files in PLATFORM_FORMS, from which a page takes the characters its font must have and the form
# it draws.
function(platform_add_form target name file)
    get_filename_component(file ${file} ABSOLUTE)
    set(script ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/page/formresource.py)
    set(source ${CMAKE_CURRENT_BINARY_DIR}/forms/${name}.cpp)
    add_custom_command(OUTPUT ${source}
        COMMAND /usr/bin/python3 ${script} ${file} ${name} ${source}
        DEPENDS ${script} ${file}
        VERBATIM)
    # The programs that compile the source may be in other folders, which have no rule for it: the
    # target makes it first.
    add_custom_target(${target}_form_${name} DEPENDS ${source})
    add_dependencies(${target} ${target}_form_${name})
    target_sources(${target} INTERFACE ${source})
    set_property(TARGET ${target} APPEND PROPERTY PLATFORM_FORMS ${file})
    # A page that draws the form finds its file by its name (platform_add_page's FORM).
    set_property(GLOBAL PROPERTY PLATFORM_FORM_${name} ${file})
endfunction()

# The form resources (platform_add_form) built into TARGET and everything it links, in OUT. A
# static library lists in LINK_LIBRARIES all it links, so the $<LINK_ONLY:...> items of its
# INTERFACE_LINK_LIBRARIES, which name no target, are passed over.
function(platform_forms_of target out)
    set(forms "")
    set(seen "")
    set(pending ${target})
    while(pending)
        list(POP_FRONT pending current)
        if(TARGET ${current} AND NOT current IN_LIST seen)
            list(APPEND seen ${current})
            foreach(property PLATFORM_FORMS LINK_LIBRARIES INTERFACE_LINK_LIBRARIES)
                get_target_property(values ${current} ${property})
                if(values AND property STREQUAL PLATFORM_FORMS)
                    list(APPEND forms ${values})
                elseif(values)
                    list(APPEND pending ${values})
                endif()
            endforeach()
        endif()
    endwhile()
    set(${out} ${forms} PARENT_SCOPE)
endfunction()

# platform_add_program(), in app/: the program is a page (platform_add_page, page/page.cmake):
# build/web/site/ holds it as cmake --install puts it into the prefix, a folder of static files any
# web server can serve. MAINICON is the page's icon and the web app manifest's, which names the
# application with its title.
function(platform_add_program)
    # Both pages speak Russian and describe themselves in the desktop entry's words.
    file(STRINGS org.arraysum.arraysum.desktop description ENCODING UTF-8 REGEX "^Comment\\[ru\\]=")
    string(REPLACE "Comment[ru]=" "" description "${description}")
    set(page_words LANGUAGE ru DESCRIPTION "${description}" NOSCRIPT "Для этой страницы нужен JavaScript.")
    # Browsers ask for the icon at 192 and 512 px too, to install the page. Chromium fetches the 192
    # one on every visit, so it is one of the page's icons; the 512 one only the manifest names.
    # Every component is bold; beside the form's captions the labels show numbers (digits and "-")
    # joined by the row separator.
    get_target_property(row_separator logic ROW_SEPARATOR)
    platform_add_page(arraysum FOLDER ${PROJECT_BINARY_DIR}/site PAGE index.html ${page_words}
        FACES Bold TEXT "0123456789-${row_separator}"
        ICONS icons/16.png icons/32.png icons/64.png icons/128.png icons/192.png icons/256.png
        MANIFEST_ICONS icons/512.png FORM TFORM1 OFFLINE INSTALL)
    # The same program as one file beside the folder, for a double-click: the page's icons of
    # the sizes a browser's tab and a file manager show.
    add_executable(arraysum_file main.cpp)
    target_link_libraries(arraysum_file PRIVATE ui project_warnings)
    set_target_properties(arraysum_file PROPERTIES OUTPUT_NAME arraysum)
    platform_add_page(arraysum_file FOLDER ${CMAKE_CURRENT_BINARY_DIR}/file PAGE index.html ${page_words}
        FACES Bold TEXT "0123456789-${row_separator}" ICONS icons/16.png icons/32.png FORM TFORM1
        SINGLE_FILE ${PROJECT_BINARY_DIR}/arraysum.html)
    if(BUILD_TESTING)
        # What cmake --install gives is exactly the folder the build assembled.
        add_test(NAME site_install_test COMMAND bash -c [[
            prefix=$(mktemp -d) && trap 'rm -rf "$prefix"' EXIT &&
            "$0" --install "$1" --prefix "$prefix" >/dev/null && diff -r "$1/site" "$prefix"
        ]] ${CMAKE_COMMAND} ${PROJECT_BINARY_DIR})
        add_subdirectory(${CMAKE_CURRENT_FUNCTION_LIST_DIR}/app/tests tests)
    endif()
endfunction()

# platform_add_program_tests(), in app/tests/: the page used with the mouse and the keyboard in
# headless Chromium and Firefox ESR, driven by puppeteer-core (package.json; test.sh installs it),
# and in WebKitGTK's MiniBrowser on a private Xvfb display, driven by WebKitWebDriver.
function(platform_add_program_tests)
    set(browsers chromium firefox webkit)
    foreach(browser ${browsers})
        add_test(NAME page_test_${browser}
            COMMAND ${NODE_JS_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/page_test.mjs ${browser} ${PROJECT_BINARY_DIR}/site
                $<TARGET_PROPERTY:ui_layout,LAYOUT_FILE>)
        set_tests_properties(page_test_${browser} PROPERTIES TIMEOUT 120)
        # On phones' and tablets' screens, tapped where the browser takes touch.
        add_test(NAME screen_test_${browser}
            COMMAND ${NODE_JS_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/screen_test.mjs ${browser} ${PROJECT_BINARY_DIR}/site
                $<TARGET_PROPERTY:ui_layout,LAYOUT_FILE>)
        set_tests_properties(screen_test_${browser} PROPERTIES TIMEOUT 120)
        # What a first visit fetches, against its budget.
        add_test(NAME weight_test_${browser}
            COMMAND ${NODE_JS_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/weight_test.mjs ${browser} ${PROJECT_BINARY_DIR}/site)
        set_tests_properties(weight_test_${browser} PROPERTIES TIMEOUT 120)
        # The same tests of the single file, opened from file://.
        foreach(test page_test weight_test)
            add_test(NAME ${test}_file_${browser}
                COMMAND ${NODE_JS_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/${test}.mjs ${browser} ${PROJECT_BINARY_DIR}/arraysum.html
                    $<TARGET_PROPERTY:ui_layout,LAYOUT_FILE>)
            set_tests_properties(${test}_file_${browser} PROPERTIES TIMEOUT 120)
        endforeach()
    endforeach()

    # What Orca says of the page, used with the keyboard, in an X session with Orca running
    # (scripts/sessions/screenreader.sh, one Orca at a time on a machine). Not in WebKitGTK's
    # MiniBrowser, of which Orca hears the buttons but no change of the page's text (docs/web.md).
    # In Chromium with Orca 48 (Debian 13), Orca now and then read Chromium's infobar for automated
    # test software as an alert and then said nothing of the Tab to the first button: there the
    # test runs with Orca 43 (Debian 12) only, until the infobar is kept out of the test's browser.
    set(screen_reader_browsers chromium firefox)
    execute_process(COMMAND orca --version OUTPUT_VARIABLE orca_version ERROR_QUIET RESULT_VARIABLE failed)
    if(NOT failed AND orca_version MATCHES "([0-9]+)\\." AND CMAKE_MATCH_1 GREATER_EQUAL 48)
        set(screen_reader_browsers firefox)
    endif()
    foreach(browser ${screen_reader_browsers})
        add_session_test(NAME screenreader_test_${browser} SESSION x
            COMMAND bash ${PROJECT_SOURCE_DIR}/scripts/sessions/screenreader.sh ${NODE_JS_EXECUTABLE}
                ${CMAKE_CURRENT_SOURCE_DIR}/screenreader_test.mjs ${browser} ${PROJECT_BINARY_DIR}/site
                $<TARGET_PROPERTY:ui_layout,LAYOUT_FILE>
            TIMEOUT 300)
        set_tests_properties(screenreader_test_${browser} PROPERTIES RESOURCE_LOCK orca)
    endforeach()

    # A start that fails, with the server made to fail; the page before the program is ready, with
    # the server holding its .wasm back; a page whose markup is not the program's form's.
    foreach(browser ${browsers})
        add_test(NAME start_test_${browser}
            COMMAND ${NODE_JS_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/start_test.mjs ${browser} ${PROJECT_BINARY_DIR}/site
                $<TARGET_PROPERTY:ui_layout,LAYOUT_FILE> $<TARGET_PROPERTY:messages,MESSAGES_JSON>)
        set_tests_properties(start_test_${browser} PROPERTIES TIMEOUT 120)
    endforeach()

    # The page with the network gone, after a new build of its folder, and under a path of the
    # server; the test writes a changed folder's service worker with the build's own script.
    foreach(browser ${browsers})
        add_test(NAME offline_test_${browser}
            COMMAND ${NODE_JS_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/offline_test.mjs ${browser} ${PROJECT_BINARY_DIR}/site
                /usr/bin/python3 ${PROJECT_SOURCE_DIR}/platform/web/page/page.py)
        set_tests_properties(offline_test_${browser} PROPERTIES TIMEOUT 180)
    endforeach()

    # The same program on a page of its own whose heap in use can be read (mallinfo), for the
    # soak: the shipped program exports nothing of the kind, and its memory does not grow, so
    # the memory's size alone would not show a leak. 2,000 clicks a browser: left out by
    # ctest -LE slow.
    add_executable(arraysum_soak ${PROJECT_SOURCE_DIR}/app/main.cpp)
    target_link_libraries(arraysum_soak PRIVATE ui project_warnings)
    target_link_options(arraysum_soak PRIVATE -sEXPORTED_FUNCTIONS=_main,_malloc,_free,_mallinfo)
    set_target_properties(arraysum_soak PROPERTIES OUTPUT_NAME arraysum)
    platform_add_page(arraysum_soak FOLDER ${CMAKE_CURRENT_BINARY_DIR}/soak PAGE index.html LANGUAGE ru FORM TFORM1)
    foreach(browser ${browsers})
        add_test(NAME soak_test_${browser}
            COMMAND ${NODE_JS_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/soak_test.mjs ${browser} ${CMAKE_CURRENT_BINARY_DIR}/soak)
        set_tests_properties(soak_test_${browser} PROPERTIES TIMEOUT 300 LABELS slow)
    endforeach()
    # WebKit takes its user's language from the locale (see platform/web/tests/webdriver.mjs).
    add_test_locales(MATCHING "_webkit$")
endfunction()

# platform_add_packaging(): the page's folder is what cmake --install gives (platform_add_program).
macro(platform_add_packaging)
endmacro()

set(PLATFORM_LAYOUT_JSON ON)
# The page tests (platform_add_program_tests) drive the same window in the browsers.
set(PLATFORM_WINDOW_TESTS "")
