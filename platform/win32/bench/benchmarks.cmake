# The Windows build's benchmarks (the windows-bench preset), included by bench/CMakeLists.txt: the
# yardstick of the Windows program under Wine, one window with one STATIC, built as the program is
# (static, stripped, size-optimised).
add_executable(bare_win32_window WIN32 ${CMAKE_CURRENT_LIST_DIR}/bare_win32_window.cpp)
# Entered through wmain, with the arguments in UTF-16.
target_compile_options(bare_win32_window PRIVATE -municode)
target_link_options(bare_win32_window PRIVATE -municode)
target_link_libraries(bare_win32_window PRIVATE project_warnings)
