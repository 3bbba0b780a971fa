// The toolkit must have nothing to complain about while the program starts,
// switches boards and opens its help. Run by ctest twice: as is, and with the
// accessibility bridge on (as on a desktop with a screen reader).
#include <gtk/gtk.h>

#include <wx/choice.h>
#include <wx/html/helpctrl.h>

#include "device/device_controller.h"
#include "device/status_page.h"
#include "harness/frame_fixture.h"
#include "harness/glib_log.h"
#include "widgets/notebook_extended.h"
#include "window_ids.h"

using guitest::FrameTest;

namespace {

// What a screen reader does through the bridge: asks every tab of the
// notebook for its accessible object and name.
void WalkAccessibleTabs(wxWindow* notebook) {
    AtkObject* accessible = gtk_widget_get_accessible(notebook->GetHandle());
    const int count = atk_object_get_n_accessible_children(accessible);
    for (int i = 0; i < count; ++i) {
        if (AtkObject* child = atk_object_ref_accessible_child(accessible, i)) {
            atk_object_get_name(child);
            g_object_unref(child);
        }
    }
}

}  // namespace

TEST_F(FrameTest, NoToolkitWarningsThroughStartBoardSwitchesAndHelp) {
    const std::size_t mark = guitest::GlibLogMark();
    vlkmonFrame& f = CreateFrame("en_US");  // the demo boards
    guitest::RunLoopFor(300);
    EXPECT_EQ(guitest::Describe(guitest::GlibMessagesSince(mark)), "") << "at start-up";

    const std::size_t switches = guitest::GlibLogMark();
    wxChoice* choice = f.Devices().Status()->DeviceChoice();
    ASSERT_GE(choice->GetCount(), 2u);
    for (int round = 0; round < 2; ++round) {
        for (unsigned i = 0; i < choice->GetCount(); ++i) {
            WalkAccessibleTabs(f.DeviceNotebook());
            guitest::SelectChoice(choice, static_cast<int>(i));
            guitest::RunLoopFor(100);
        }
    }
    EXPECT_EQ(guitest::Describe(guitest::GlibMessagesSince(switches)), "") << "on board switches";

    const std::size_t helpMark = guitest::GlibLogMark();
    help().SetDisplayObserver(nullptr);
    guitest::SendMenuCommand(&f, ids::kMenuHelp);
    guitest::RunLoopFor(300);
    EXPECT_EQ(guitest::Describe(guitest::GlibMessagesSince(helpMark)), "") << "opening help";
    if (wxFrame* helpFrame = help().Controller()->GetFrame())
        helpFrame->Close(true);  // as the user closes it: the controller lets go of it
}
