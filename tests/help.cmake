# The help-book test reads the zips made by the vlkmon_help target; the GUI
# tests open the same books through the program's help controller.
if(TARGET vlkmon_help)
    if(TARGET unit_tests)
        target_compile_definitions(unit_tests PRIVATE
            VLKMON_HELP_BUILD_DIR="${VLKMON_HELP_BUILD_DIR}")
        add_dependencies(unit_tests vlkmon_help)
    endif()
    if(TARGET gui_tests)
        add_dependencies(gui_tests vlkmon_help)
    endif()
endif()
