# Idle cost of the main window under Xvfb (CPU seconds over a minute).
add_executable(idle_cost_bench ${CMAKE_CURRENT_LIST_DIR}/idle_cost_bench.cpp)
target_link_libraries(idle_cost_bench PRIVATE vlkmon_core vlksim_control benchmark::benchmark)
