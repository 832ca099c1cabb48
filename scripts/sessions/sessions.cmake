# The sessions that tests which show windows run in, each one private to its test, so that a test
# neither sees nor disturbs the desktop it is started from; one script of this folder each:
#   x        an X server with a window manager that frames windows (xsession.sh). The test's own
#            script sources it and starts and stops its sessions itself, as many as it needs.
#   wayland  a headless Wayland compositor, weston (wayland_session.sh).
#   wine     Wine in a prefix of the test's own, made from the build folder's, on an X session
#            (wine_session.sh).
# add_session_test(NAME name SESSION x|wayland|wine COMMAND command... [ENVIRONMENT variable=value...]
#                  [TIMEOUT seconds]): the test NAME, which runs COMMAND in that session. SESSIONS in
# its environment names this folder, where a test's script finds xsession.sh and its helpers.
function(add_session_test)
    cmake_parse_arguments(PARSE_ARGV 0 arg "" "NAME;SESSION;TIMEOUT" "COMMAND;ENVIRONMENT")
    set(here ${CMAKE_CURRENT_FUNCTION_LIST_DIR})
    if(arg_SESSION STREQUAL x)
        set(command ${arg_COMMAND})
    elseif(arg_SESSION STREQUAL wayland)
        set(command bash ${here}/wayland_session.sh ${arg_COMMAND})
    elseif(arg_SESSION STREQUAL wine)
        set(command bash ${here}/wine_session.sh ${PROJECT_BINARY_DIR}/wine-${arg_NAME} ${PROJECT_BINARY_DIR}/wine ${arg_COMMAND})
    else()
        message(FATAL_ERROR "add_session_test(${arg_NAME}): no session \"${arg_SESSION}\"; x, wayland or wine")
    endif()
    set(environment SESSIONS=${here} ${arg_ENVIRONMENT})
    add_test(NAME ${arg_NAME} COMMAND ${command})
    set_tests_properties(${arg_NAME} PROPERTIES ENVIRONMENT "${environment}")
    if(arg_TIMEOUT)
        set_tests_properties(${arg_NAME} PROPERTIES TIMEOUT ${arg_TIMEOUT})
    endif()
endfunction()

# Programs that take the user's language from the locale (Wine, WebKitGTK) need it installed: the
# build makes the locales the tests run them under, in a folder of its own (TEST_LOCALES), which
# LOCPATH names to those tests. add_test_locales([MATCHING regex]): makes them, once, and gives
# every test of the calling folder whose name matches that LOCPATH.
set(TEST_LOCALES ${PROJECT_BINARY_DIR}/locales)
function(add_test_locales)
    cmake_parse_arguments(PARSE_ARGV 0 arg "" "MATCHING" "")
    if(NOT TARGET test_locales)
        set(made "")
        foreach(locale ru_RU de_DE en_US)
            add_custom_command(OUTPUT ${TEST_LOCALES}/${locale}.UTF-8/LC_MESSAGES/SYS_LC_MESSAGES
                COMMAND ${CMAKE_COMMAND} -E make_directory ${TEST_LOCALES}
                COMMAND localedef -i ${locale} -f UTF-8 ${TEST_LOCALES}/${locale}.UTF-8
                VERBATIM)
            list(APPEND made ${TEST_LOCALES}/${locale}.UTF-8/LC_MESSAGES/SYS_LC_MESSAGES)
        endforeach()
        add_custom_target(test_locales ALL DEPENDS ${made})
    endif()
    if(arg_MATCHING)
        get_directory_property(tests TESTS)
        list(FILTER tests INCLUDE REGEX "${arg_MATCHING}")
        if(tests)
            set_property(TEST ${tests} APPEND PROPERTY ENVIRONMENT LOCPATH=${TEST_LOCALES})
        endif()
    endif()
endfunction()
