// Context help with real clicks: in help mode the control under the pointer
// asks for help, and the nearest topic up its window tree answers, whatever
// the control (texts, groups, buttons with the toolkit's own ids, an empty
// part of a page).
#include <functional>
#include <vector>

#include <wx/stattext.h>
#include <wx/uiaction.h>

#include "harness/frame_fixture.h"
#include "stats/graph_control.h"
#include "widgets/notebook_extended.h"
#include "window_ids.h"

using guitest::FrameTest;

namespace {

const char* const kLongWaveBoard =
    R"({"boards": [{"kind": "longwave", "name": "VT-LW31", "serial": "031000002255"}]})";
const char* const kNoBoards = R"({"boards": []})";

wxWindow* Named(wxWindow* parent, const char* name) {
    return parent ? wxWindow::FindWindowByName(name, parent) : nullptr;
}

wxWindow* TextLabelled(wxWindow* parent, const wxString& label) {
    for (wxWindow* child : parent->GetChildren()) {
        if (wxDynamicCast(child, wxStaticText) && child->GetLabel() == label)
            return child;
    }
    return nullptr;
}

wxPoint CentreOf(wxWindow* window) {
    const wxRect rect = window->GetScreenRect();
    return rect.GetPosition() + wxSize(rect.width / 2, rect.height / 2);
}

// A point of the status page that no control covers: below the last status
// line, in the column of the labels.
wxPoint EmptyPartOfStatusPage(vlkmonFrame& f) {
    wxWindow* page = f.FindWindow(ids::kPageStatus);
    wxWindow* lastLine = Named(page, "StatusVal3");
    wxWindow* label = Named(page, "RefTimeLabel");
    if (!lastLine || !label)
        return wxDefaultPosition;
    const wxPoint point(label->GetScreenRect().GetLeft() + 5,
                        lastLine->GetScreenRect().GetBottom() + 15);
    const wxRect client(page->ClientToScreen(wxPoint(0, 0)), page->GetClientSize());
    EXPECT_TRUE(client.Contains(point)) << "the point lies outside the page";
    for (wxWindow* child : page->GetChildren()) {
        if (child->IsShown()) {
            EXPECT_FALSE(child->GetScreenRect().Contains(point)) << child->GetName();
        }
    }
    return point;
}

void ShowDevicePage(vlkmonFrame& f, int pageId) {
    wxNotebookExtended* notebook = f.DeviceNotebook();
    for (size_t i = 0; i < notebook->GetPageCount(); ++i) {
        if (notebook->GetPage(i)->GetId() == pageId)
            notebook->SetSelection(i);
    }
    guitest::RunLoopFor(100);
}

struct ClickCase {
    const char* what;
    const char* scenario;
    int devicePage;  // shown before the click; 0 keeps the first page
    std::function<wxPoint(vlkmonFrame&)> where;
    const char* page;  // the help page that must be asked for
};

const ClickCase kClickCases[] = {
    {"a label of the status page", kLongWaveBoard, 0,
     [](vlkmonFrame& f) { return CentreOf(Named(f.FindWindow(ids::kPageStatus), "RefTimeLabel")); },
     "html/vlkm0mno.html"},
    {"the percentage inside the signal group", kLongWaveBoard, 0,
     [](vlkmonFrame& f) {
         return CentreOf(Named(f.FindWindow(ids::kPageStatus), "SignalPercent"));
     },
     "html/vlkm0mno.html"},
    {"an empty part of the status page", kLongWaveBoard, 0, EmptyPartOfStatusPage,
     "html/vlkm0mno.html"},
    {"a row of the version page", kLongWaveBoard, ids::kPageVersion,
     [](vlkmonFrame& f) { return CentreOf(Named(f.FindWindow(ids::kPageVersion), "VersionVal1")); },
     "html/vlkm49is.html"},
    {"the error text", kNoBoards, 0,
     [](vlkmonFrame& f) {
         return CentreOf(Named(f.FindWindow(ids::kPageError), "ErrorMessageLabel"));
     },
     "html/vlkm2ox8.html"},
    {"the statistics page's \"Select a file:\"", kLongWaveBoard, 0,
     [](vlkmonFrame& f) { return CentreOf(TextLabelled(f.LoopstatsPage(), "Select a file:")); },
     "html/vlkm1418.html"},
    {"the image save button (the toolkit's save id)", kLongWaveBoard, 0,
     [](vlkmonFrame& f) { return CentreOf(f.LoopstatsPage()->FindWindow(statsids::kSaveImage)); },
     "html/vlkm1418.html"},
    {"a control with a topic of its own", kLongWaveBoard, 0,
     [](vlkmonFrame& f) { return CentreOf(f.LoopstatsPage()->FindWindow(statsids::kZoomAll)); },
     "html/vlkm9yr8.html"},
    {"a tab of the device notebook", kLongWaveBoard, 0,
     [](vlkmonFrame& f) {
         const wxRect notebook = f.DeviceNotebook()->GetScreenRect();
         const wxRect page = f.FindWindow(ids::kPageStatus)->GetScreenRect();
         return wxPoint(notebook.GetRight() - 20, (notebook.GetTop() + page.GetTop()) / 2);
     },
     "html/vlkm2ox8.html"},
};

}  // namespace

TEST_F(FrameTest, EveryClickInContextHelpModeOpensTheNearestTopic) {
    for (const ClickCase& c : kClickCases) {
        SCOPED_TRACE(c.what);
        vlkmonFrame& f = CreateFrame("en_US", c.scenario);
        guitest::RunLoopFor(300);
        if (c.devicePage)
            ShowDevicePage(f, c.devicePage);
        const wxPoint point = c.where(f);
        ASSERT_NE(point, wxDefaultPosition);

        f.Raise();
        f.SetFocus();
        wxUIActionSimulator input;
        input.MouseMove(point);
        guitest::RunLoopFor(100);

        // The menu item is chosen from the running event loop, as the user
        // does; help mode then dispatches that loop's events until the click,
        // which comes from inside it. Should the click never arrive, the mode
        // is ended by hand and the case fails.
        const size_t before = shownHelp().size();
        bool helpModeOver = false;
        wxTimer enter;
        enter.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
            guitest::SendMenuCommand(&f, ids::kMenuContextHelp);
            helpModeOver = true;
        });
        enter.StartOnce(10);
        wxTimer click;
        click.Bind(wxEVT_TIMER, [&input](wxTimerEvent&) { input.MouseClick(); });
        click.StartOnce(200);
        bool timedOut = false;
        wxTimer giveUp;
        giveUp.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
            timedOut = true;
            wxMouseEvent down(wxEVT_LEFT_DOWN);
            f.GetEventHandler()->ProcessEvent(down);
        });
        giveUp.StartOnce(3000);
        for (int i = 0; i < 50 && !helpModeOver; ++i)
            guitest::RunLoopFor(100);
        giveUp.Stop();
        ASSERT_TRUE(helpModeOver);
        guitest::RunLoopFor(50);

        EXPECT_FALSE(timedOut) << "the click never ended help mode";
        ASSERT_EQ(shownHelp().size(), before + 1) << "no help page was asked for";
        EXPECT_EQ(shownHelp().back().ToStdString(), c.page);
        DestroyFrame();
    }
}

namespace {

// Every window below `window` whose id is not one of the program's fixed ids
// (controls 10001 to 10249, the statistics analyses' 10250 to 10299, the
// statistics panels' 25000 to 25004, and the toolkit's standard save id that
// the statistics pages use).
void CollectWithoutFixedId(wxWindow* window, std::vector<wxString>& found) {
    for (wxWindow* child : window->GetChildren()) {
        const int id = child->GetId();
        const bool fixed = (id >= 10001 && id <= 10299) || id == wxID_SAVE ||
                           (id >= 25000 && id <= 25004);  // the statistics panels' own
        if (!fixed)
            found.push_back(child->GetName() + wxString::Format(" (%d)", id));
        CollectWithoutFixedId(child, found);
    }
}

}  // namespace

TEST_F(FrameTest, EveryControlOfTheStatusVersionErrorAndStatisticsPagesHasAFixedId) {
    const struct {
        const char* scenario;
        int pageId;
    } pages[] = {
        {kLongWaveBoard, ids::kPageStatus},
        {kLongWaveBoard, ids::kPageVersion},
        {kNoBoards, ids::kPageError},
        {kLongWaveBoard, ids::kStatsPageLoopstats},
    };
    for (const auto& page : pages) {
        SCOPED_TRACE(page.pageId);
        vlkmonFrame& f = CreateFrame("en_US", page.scenario);
        wxWindow* window = f.FindWindow(page.pageId);
        ASSERT_NE(window, nullptr);
        std::vector<wxString> found;
        CollectWithoutFixedId(window, found);
        for (const wxString& name : found)
            ADD_FAILURE() << name.ToStdString();
        DestroyFrame();
    }
}
