# The help books: one zip per language, made at build time from the sources
# under help/<lang>/. The program looks for <dir>/<lang>/vlkmon.zip in
# /usr/share/vlkmon/help, then next to the executable (<build>/src/help), so the
# books are put there for runs from the build tree, and into <build>/help for
# the tests.
set(VLKMON_HELP_LANGUAGES en de)
set(VLKMON_HELP_ZIPS "")
foreach(lang IN LISTS VLKMON_HELP_LANGUAGES)
    set(book_dir ${CMAKE_CURRENT_SOURCE_DIR}/help/${lang})
    file(GLOB_RECURSE book_files CONFIGURE_DEPENDS ${book_dir}/*)
    set(zip_test ${CMAKE_BINARY_DIR}/help/${lang}/vlkmon.zip)
    set(zip_run ${CMAKE_BINARY_DIR}/src/help/${lang}/vlkmon.zip)
    add_custom_command(
        OUTPUT ${zip_test} ${zip_run}
        COMMAND ${CMAKE_COMMAND} -DBOOK_DIR=${book_dir} "-DOUTPUTS=${zip_test}|${zip_run}"
                -P ${CMAKE_CURRENT_SOURCE_DIR}/cmake/make_help_zip.cmake
        DEPENDS ${book_files} ${CMAKE_CURRENT_SOURCE_DIR}/cmake/make_help_zip.cmake
        COMMENT "Packing the ${lang} help book"
        VERBATIM)
    list(APPEND VLKMON_HELP_ZIPS ${zip_test} ${zip_run})
endforeach()
add_custom_target(vlkmon_help ALL DEPENDS ${VLKMON_HELP_ZIPS})
# Directory holding <lang>/vlkmon.zip, for the install rules and the tests.
set(VLKMON_HELP_BUILD_DIR ${CMAKE_BINARY_DIR}/help CACHE INTERNAL "")
