# The window's benchmarks, included by bench/CMakeLists.txt: they drive Qt's event loop, the window
# on the offscreen platform, and a bare Qt window that start-up is compared against.
add_executable(window_bench ${CMAKE_CURRENT_LIST_DIR}/window_bench.cpp)
target_link_libraries(window_bench PRIVATE ui logic project_warnings benchmark::benchmark)

add_executable(bare_window ${CMAKE_CURRENT_LIST_DIR}/bare_window.cpp)
target_link_libraries(bare_window PRIVATE Qt6::Widgets project_warnings)
