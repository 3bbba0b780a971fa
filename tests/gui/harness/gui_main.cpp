// Entry point of the GUI tests: a bare wx application (no main window) so each
// test builds exactly the windows it needs. Test listing works without a display
// so CTest can discover the tests anywhere.
#include <filesystem>
#include <cstdlib>
#include <cstring>
#include <string>

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/image.h>
#include <wx/init.h>

#include "harness/glib_log.h"

namespace {

class GuiTestApp : public wxApp {
  public:
    bool OnInit() override {
        wxInitAllImageHandlers();
        return true;
    }
};

bool WantsListOnly(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--gtest_list_tests") == 0)
            return true;
    }
    return false;
}

}  // namespace

wxIMPLEMENT_APP_NO_MAIN(GuiTestApp);

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (WantsListOnly(argc, argv))
        return RUN_ALL_TESTS();
    if (!std::getenv("DISPLAY")) {
        std::fprintf(stderr, "GUI tests need an X display; run them through ctest (Xvfb).\n");
        return 1;
    }
    // Simulated boards keep their state in a file of their own for this process,
    // never in the user's state file.
    char stateDir[] = "/tmp/vlkmon-gui-test-XXXXXX";
    if (mkdtemp(stateDir)) {
        setenv("VLKDEVIO_SIM_STATE", (std::string(stateDir) + "/state.json").c_str(), 1);
        // The statistics file history of the windows under test stays out of
        // the user's configuration too.
        setenv("VLKMON_CONFIG_DIR", stateDir, 1);
    }

    // Before the toolkit starts: its own start-up complaints count too.
    guitest::InstallGlibLogCapture();
    if (!wxEntryStart(argc, argv))
        return 1;
    if (!wxTheApp->CallOnInit())
        return 1;
    const int result = RUN_ALL_TESTS();
    wxTheApp->OnExit();
    wxEntryCleanup();
    std::error_code ignored;  // a directory left behind is no test failure
    std::filesystem::remove_all(stateDir, ignored);
    return result;
}
