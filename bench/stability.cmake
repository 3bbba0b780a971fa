# Stability benchmark: ADEV and MDEV over all octaves of 5 M time offsets (the
# grid placement, the prefix sums and the per-tau passes), against 1 M. No
# display needed:  bench/stability_bench
add_executable(stability_bench ${CMAKE_CURRENT_LIST_DIR}/stability_bench.cpp)
target_link_libraries(stability_bench PRIVATE vlkmon_core benchmark::benchmark)
