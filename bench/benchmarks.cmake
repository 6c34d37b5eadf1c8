# Benchmark programs (not tests). Built with the project; run by the scripts in bench/.
add_executable(nk_bench_empty_window ${CMAKE_SOURCE_DIR}/bench/startup/empty_window.cpp)
target_link_libraries(nk_bench_empty_window PRIVATE PkgConfig::WEBKIT)
