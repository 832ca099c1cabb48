# The Qt 6 Widgets back end, for the desktop: the hooks every back end's backend.cmake defines,
# which cmake/backend.cmake lists and checks (it includes this file before anything is built; the
# toolkit needs nothing set up before that).

# platform_find_toolkit(): Qt's Widgets, and Qt Test for the tests.
macro(platform_find_toolkit)
    set(qt_components Widgets)
    if(BUILD_TESTING)
        list(APPEND qt_components Test)
    endif()
    find_package(Qt6 6.4 COMPONENTS ${qt_components} QUIET)
    if(NOT Qt6_FOUND)
        message(FATAL_ERROR
            "Qt 6 (Widgets) was not found: ${Qt6_NOT_FOUND_MESSAGE}\n"
            "On Debian install it with\n"
            "  sudo apt-get install qt6-base-dev\n"
            "or configure with -DBUILD_GUI=OFF to build only the array logic.")
    endif()
    qt_standard_project_setup()
endmacro()

# platform_add_form(TARGET NAME FILE): builds FILE into TARGET as the form resource NAME, where
# TForm finds it (":/forms/NAME"). Built in uncompressed, as is the icon: a compressed resource is
# read through zstd, whose code and buffers cost the start more time and memory (a third of a
# megabyte) than the few kilobytes it saves.
function(platform_add_form target name file)
    set_source_files_properties(${file} PROPERTIES QT_RESOURCE_ALIAS ${name} SKIP_AUTOUIC ON)
    qt_add_resources(${target} "form_${name}" PREFIX /forms OPTIONS --no-compress FILES ${file})
endfunction()

# platform_add_program(), in app/: the program installed as a desktop application.
function(platform_add_program)
    # The icon the application object puts on every window, which adds a rendering of it at twice
    # the size for high-density screens.
    set_source_files_properties(mainicon.xpm PROPERTIES QT_RESOURCE_ALIAS 32.xpm)
    qt_add_resources(arraysum icon PREFIX /MAINICON OPTIONS --no-compress FILES mainicon.xpm)

    # The program's one id names its AppStream component and its desktop entry. The entry is built in
    # too: the application object gives its name to Wayland as the window's app id, by which the
    # desktop finds the entry.
    set(app_id org.arraysum.arraysum)
    qt_add_resources(arraysum desktop_entry PREFIX /applications FILES ${app_id}.desktop)

    # Every library the program links is a system one, so it carries no search path of its own (Qt's
    # project set-up gives it one beside the program), which the loader would try first for each.
    set_target_properties(arraysum PROPERTIES INSTALL_RPATH "")
    install(TARGETS arraysum RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
    # A stripped install (cpack's, with CPACK_STRIP_FILES) also drops the sections that say nothing
    # at run time, as Debian's dh_strip does: the compilers' names and versions (.comment) and the
    # old-style .note (not the .note.* sections, which hold the build id and the program's
    # properties, such as its control-flow protection).
    install(CODE "if(CMAKE_INSTALL_DO_STRIP)
        execute_process(COMMAND \"${CMAKE_OBJCOPY}\" --remove-section=.comment --remove-section=.note
            \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/$<TARGET_FILE_NAME:arraysum>\"
            COMMAND_ERROR_IS_FATAL ANY)
    endif()")
    install(FILES ${app_id}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
    install(FILES ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/app/${app_id}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
    foreach(size 16 32 64 128 256)
        install(FILES icons/${size}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME arraysum.png)
    endforeach()

    if(BUILD_TESTING)
        add_subdirectory(${CMAKE_CURRENT_FUNCTION_LIST_DIR}/app/tests tests)
    endif()
endfunction()

# platform_add_program_tests(), in app/tests/: the program in X and Wayland sessions, as a screen
# reader finds it and what one says of it, and under valgrind.
function(platform_add_program_tests)
    # The icons in app/icons/ are exactly what scripts/icons.sh renders from the program's icon now.
    add_test(NAME icons_test COMMAND bash -c [[
        rendered=$(mktemp -d) && trap 'rm -rf "$rendered"' EXIT &&
        bash "$0/scripts/icons.sh" "$rendered" && diff -r "$rendered" "$0/app/icons"
    ]] ${PROJECT_SOURCE_DIR})

    # The shell tests take the window's layout from the JSON the build writes from its form.
    set(layout $<TARGET_PROPERTY:ui_layout,LAYOUT_FILE>)

    # The built program in a real X session: its window, as a window manager sees it, and its exit.
    add_session_test(NAME program_test SESSION x
        COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/program_test.sh $<TARGET_FILE:arraysum> ${layout} $<TARGET_PROPERTY:messages,MESSAGES_JSON> TIMEOUT 120)

    # The program on a Wayland compositor, as the compositor sees it; and as a screen reader finds it
    # over the AT-SPI bus of a private D-Bus session.
    add_session_test(NAME wayland_test SESSION wayland
        COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/wayland_test.sh $<TARGET_FILE:arraysum> ${layout} TIMEOUT 180)
    # A label where results come is a notification where Qt has no announcements (before 6.8:
    # platform/qt/label.cpp).
    if(Qt6_VERSION VERSION_LESS 6.8)
        set(result_role notification)
    else()
        set(result_role label)
    endif()
    add_session_test(NAME accessibility_test SESSION x
        COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/accessibility_test.sh $<TARGET_FILE:arraysum> ${layout} ${result_role} TIMEOUT 180)
    # What a screen reader, Orca, says of it to a user of the keyboard.
    add_session_test(NAME screenreader_test SESSION x
        COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/screenreader_test.sh $<TARGET_FILE:arraysum> ${layout} TIMEOUT 400)
    # One Orca at a time runs on a machine (scripts/sessions/screenreader.sh).
    set_tests_properties(screenreader_test PROPERTIES RESOURCE_LOCK orca)

    # memcheck cannot run a program built with AddressSanitizer.
    if(NOT CMAKE_CXX_FLAGS MATCHES "-fsanitize")
        add_session_test(NAME valgrind_test SESSION x
            COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/valgrind_test.sh $<TARGET_FILE:arraysum> ${PROJECT_SOURCE_DIR} ${layout}
            TIMEOUT 600)
    endif()
endfunction()

# platform_add_packaging(), at the top level: the Debian package (packaging/).
macro(platform_add_packaging)
    add_subdirectory(platform/qt/packaging packaging)
endmacro()

set(PLATFORM_LAYOUT_JSON ON)
# Qt Test suites of the window (ui/tests/).
set(PLATFORM_WINDOW_TESTS ${CMAKE_CURRENT_LIST_DIR}/ui/tests)
