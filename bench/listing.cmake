# Listing benchmark: opening a file among a year of rotated compressed loop
# statistics against opening it alone (GUI thread time). Writes its files under
# /tmp and removes them. Run under an X display, e.g.
#   xvfb-run -a -s '-screen 0 1280x1024x24' bench/listing_bench
add_executable(listing_bench ${CMAKE_CURRENT_LIST_DIR}/bench_listing.cpp)
target_link_libraries(listing_bench PRIVATE vlkmon_core benchmark::benchmark)
