# The soak run (not in CI): the real main window for an hour, see
# soak_bench.cpp; bench/soak/run.sh builds and runs it under Xvfb.
add_executable(soak_bench ${CMAKE_CURRENT_LIST_DIR}/soak_bench.cpp)
target_link_libraries(soak_bench PRIVATE vlkmon_core vlksim_control)
target_compile_definitions(soak_bench PRIVATE VLKMON_SOAK_HELP_DIR="${CMAKE_BINARY_DIR}/help")
add_dependencies(soak_bench vlkmon_help)
