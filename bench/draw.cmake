# Drawing benchmark: both graphs of a 5 M sample loop statistics file rendered
# at 1200 x 600 into a memory bitmap, against the same render of 5 000 samples.
# The program writes its two data files into VLKMON_BENCH_DATA on first run.
# Include from bench/CMakeLists.txt after VLKMON_BENCH_DATA is set; run under an
# X display, e.g.  xvfb-run -a -s '-screen 0 1280x1024x24' bench/draw_bench
add_executable(draw_bench ${CMAKE_CURRENT_LIST_DIR}/bench_draw.cpp)
target_link_libraries(draw_bench PRIVATE vlkmon_core benchmark::benchmark)
target_compile_definitions(draw_bench PRIVATE VLKMON_BENCH_DATA_DIR="${VLKMON_BENCH_DATA}")
