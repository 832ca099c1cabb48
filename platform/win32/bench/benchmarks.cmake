# The Windows build's benchmarks (the windows-bench preset), included by bench/CMakeLists.txt: the
# yardstick of the Windows program under Wine, one window with one STATIC, built as the program is
# (static, stripped, size-optimised).
add_executable(bare_win32_window WIN32 ${CMAKE_CURRENT_LIST_DIR}/bare_win32_window.cpp)
# Entered through wmain, with the arguments in UTF-16.
target_compile_options(bare_win32_window PRIVATE -municode)
target_link_options(bare_win32_window PRIVATE -municode)
target_link_libraries(bare_win32_window PRIVATE project_warnings)

# The second floor: the same window with the program's manifest built in and common controls 6
# started as the program starts them, so that what the themed controls cost is told apart from what
# the form costs.
set(styled_resources ${CMAKE_CURRENT_BINARY_DIR}/bare_win32_window_styled.rc)
file(CONFIGURE OUTPUT ${styled_resources} CONTENT "1 24 \"arraysum.exe.manifest\"\n")
add_executable(bare_win32_window_styled WIN32 ${CMAKE_CURRENT_LIST_DIR}/bare_win32_window.cpp ${styled_resources})
# The manifest as the program's build writes it (platform/win32/backend.cmake), found as its own
# resource script finds it.
set_source_files_properties(${styled_resources} PROPERTIES INCLUDE_DIRECTORIES ${PROJECT_BINARY_DIR}/app
    OBJECT_DEPENDS ${PROJECT_BINARY_DIR}/app/arraysum.exe.manifest)
target_compile_definitions(bare_win32_window_styled PRIVATE BARE_COMMON_CONTROLS)
target_compile_options(bare_win32_window_styled PRIVATE -municode)
target_link_options(bare_win32_window_styled PRIVATE -municode)
target_link_libraries(bare_win32_window_styled PRIVATE comctl32 project_warnings)
