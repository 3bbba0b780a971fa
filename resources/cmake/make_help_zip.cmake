# Packs one language's help book (BOOK_DIR: the .hhp, .hhc, .hhk and html/)
# into the zip that the help controller opens, and copies it to every path in
# OUTPUTS (the build tree needs it in more than one place).
# Run as: cmake -DBOOK_DIR=... "-DOUTPUTS=a|b" -P make_help_zip.cmake
file(GLOB_RECURSE members RELATIVE "${BOOK_DIR}" "${BOOK_DIR}/*")
list(FILTER members EXCLUDE REGEX "(^|/)\\.|~$")
list(SORT members)
string(REPLACE "|" ";" outputs "${OUTPUTS}")
list(GET outputs 0 first)
get_filename_component(first_dir "${first}" DIRECTORY)
file(MAKE_DIRECTORY "${first_dir}")
# The member names are relative, so the archive must be made from BOOK_DIR;
# a fixed time stamp keeps the zip identical from build to build.
execute_process(
    COMMAND ${CMAKE_COMMAND} -E chdir "${BOOK_DIR}"
            ${CMAKE_COMMAND} -E tar cf "${first}" --format=zip --mtime=2000-01-01 -- ${members}
    RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "packing the help book ${BOOK_DIR} failed")
endif()
list(REMOVE_AT outputs 0)
foreach(out IN LISTS outputs)
    get_filename_component(out_dir "${out}" DIRECTORY)
    file(MAKE_DIRECTORY "${out_dir}")
    file(COPY_FILE "${first}" "${out}")
endforeach()
