# Capture events and raw IRIG pages under load (see capture_bench.cpp); run
# under an X display:  xvfb-run -a -s '-screen 0 1280x1024x24' bench/capture_bench
add_executable(capture_bench ${CMAKE_CURRENT_LIST_DIR}/capture_bench.cpp)
target_link_libraries(capture_bench PRIVATE vlkmon_core vlksim_control benchmark::benchmark)
