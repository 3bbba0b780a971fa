# Analyses of the visible range at 5 M samples: the summary (the copy made on
# the GUI thread and the computation on the worker), the outlier clip's
# percentile range (on the GUI thread at each view change) and the CSV export
# (time and the peak memory it adds). Include from bench/CMakeLists.txt; run
#   bench/summary_bench --benchmark_filter=Csv   (alone, for a clean memory peak)
#   bench/summary_bench --benchmark_filter='Summary|Clip'
add_executable(summary_bench ${CMAKE_CURRENT_LIST_DIR}/summary_bench.cpp)
target_link_libraries(summary_bench PRIVATE vlkmon_core benchmark::benchmark)
