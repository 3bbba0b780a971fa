// The control panel's view buttons: what they do to the graphs and which of
// them are enabled after each step.
#include <functional>

#include <wx/bmpbuttn.h>
#include <wx/choice.h>
#include <wx/image.h>
#include <wx/stattext.h>

#include "harness/gui_test.h"
#include "lang/language.h"
#include "stats_panel_support.h"

using guitest::ClickButton;
using guitest::GuiTest;
using statstest::StatsFrame;
namespace ids = statsids;

namespace {

constexpr std::int64_t kStart = 1704067200;

class StatsButtonsTest : public GuiTest {
  protected:
    void SetUp() override {
        GuiTest::SetUp();
        statstest::WriteLoopstats(dir_.File("loopstats"), statstest::RegularLines(kStart, 300));
        frame_ = std::make_unique<StatsFrame>();
        Open("loopstats");
    }
    void TearDown() override {
        frame_.reset();
        SetLanguageState(1);
        GuiTest::TearDown();
    }
    void Open(const std::string& name) {
        frame_->Control().OpenPath(wxString::FromUTF8(dir_.File(name)));
        ASSERT_TRUE(statstest::WaitForData(Panel()));
        Panel().Redraw();
        guitest::RunLoopFor(30);
    }
    void Click(int id) {
        ClickButton(Button(id));
        // The panel's notifications arrive (also when a busy machine ends the
        // loop before it got to them).
        guitest::RunLoopFor(100);
        guitest::Flush();
    }
    wxBitmapButton* Button(int id) { return frame_->Control().Button(id); }
    bool Enabled(int id) { return Button(id)->IsEnabled(); }
    vlksgpTwoGraphs& Panel() { return frame_->Panel(); }
    vlksgpGraph& Upper() { return Panel().UpperGraph(); }
    vlksgpGraph& Lower() { return Panel().LowerGraph(); }

    statstest::TempDir dir_;
    std::unique_ptr<StatsFrame> frame_;
};

}  // namespace

TEST_F(StatsButtonsTest, AfterTheFirstDrawOnlyTheUnzoomedViewButtonsAreOff) {
    for (int id : {ids::kSaveImage, ids::kReload, ids::kLock, ids::kUpperUp, ids::kUpperDown,
                   ids::kUpperZoomOut, ids::kLowerUp, ids::kLowerDown, ids::kLowerZoomOut,
                   ids::kEarlier, ids::kLater, ids::kTimeZoomOut})
        EXPECT_TRUE(Enabled(id)) << id;
    for (int id : {ids::kTimeAutoScale, ids::kUpperAutoScale, ids::kLowerAutoScale, ids::kZoomAll})
        EXPECT_FALSE(Enabled(id)) << id;
}

TEST_F(StatsButtonsTest, LaterMovesTheTimeAxisByOneTickStep) {
    Click(ids::kTimeZoomOut);  // room to scroll inside the data is not needed
    const TimeRange before = *Upper().TimeScale().viewRange;
    const int step = Upper().TimeScale().tickStep;
    Click(ids::kLater);
    EXPECT_EQ(Upper().TimeScale().viewRange->min, before.min + step);
    EXPECT_EQ(Upper().TimeScale().viewRange->max, before.max + step);
    EXPECT_EQ(Upper().first, Lower().first);
    EXPECT_EQ(Upper().count, Lower().count);
    // A scroll marks the value axes as zoomed too, so they keep their ranges.
    EXPECT_TRUE(Enabled(ids::kTimeAutoScale));
    EXPECT_TRUE(Enabled(ids::kUpperAutoScale));
    EXPECT_TRUE(Enabled(ids::kLowerAutoScale));
    EXPECT_TRUE(Enabled(ids::kZoomAll));

    const TimeRange moved = *Upper().TimeScale().viewRange;
    Click(ids::kEarlier);
    EXPECT_EQ(Upper().TimeScale().viewRange->min, moved.min - Upper().TimeScale().tickStep);
}

TEST_F(StatsButtonsTest, TimeZoomOutWidensByATenthOnEachSideAndAutoScaleUndoesIt) {
    const TimeRange data = *Upper().TimeScale().viewRange;
    Click(ids::kTimeZoomOut);
    const std::int32_t d = static_cast<std::int32_t>(data.span * 0.1);
    EXPECT_EQ(*Upper().TimeScale().viewRange, TimeRange::Of(data.min - d, data.max + d));
    EXPECT_TRUE(Enabled(ids::kTimeAutoScale));
    EXPECT_FALSE(Enabled(ids::kZoomAll));  // no value axis zoomed yet

    Click(ids::kTimeAutoScale);
    EXPECT_EQ(*Upper().TimeScale().viewRange, data);
    EXPECT_FALSE(Upper().zoomedAxes & kTimeAxis);
    EXPECT_FALSE(Enabled(ids::kTimeAutoScale));
}

TEST_F(StatsButtonsTest, ValueButtonsActOnTheirOwnGraphOnly) {
    const ValueRange upper = *Upper().ValueScale().viewRange;
    const ValueRange lower = *Lower().ValueScale().viewRange;
    const double step = Upper().ValueScale().tickStep;
    Click(ids::kUpperUp);
    EXPECT_NEAR(Upper().ValueScale().viewRange->min, upper.min + step, 1e-12);
    EXPECT_NEAR(Upper().ValueScale().viewRange->max, upper.max + step, 1e-12);
    EXPECT_EQ(Lower().ValueScale().viewRange->min, lower.min);
    EXPECT_TRUE(Enabled(ids::kUpperAutoScale));
    EXPECT_FALSE(Enabled(ids::kLowerAutoScale));

    Click(ids::kLowerZoomOut);
    const double d = lower.span * 0.1;
    EXPECT_NEAR(Lower().ValueScale().viewRange->min, lower.min - d, 1e-9);
    EXPECT_TRUE(Enabled(ids::kLowerAutoScale));

    Click(ids::kUpperAutoScale);
    EXPECT_EQ(Upper().ValueScale().viewRange->min, upper.min);
    EXPECT_FALSE(Enabled(ids::kUpperAutoScale));
    EXPECT_TRUE(Lower().zoomedAxes & kValueAxis);
}

TEST_F(StatsButtonsTest, ZoomAllNeedsTimeAndValueZoomAndResetsBoth) {
    const TimeRange data = *Upper().TimeScale().viewRange;
    const ValueRange values = *Upper().ValueScale().viewRange;
    Click(ids::kTimeZoomOut);
    EXPECT_FALSE(Enabled(ids::kZoomAll));
    Click(ids::kUpperZoomOut);
    EXPECT_TRUE(Enabled(ids::kZoomAll));
    Click(ids::kZoomAll);
    EXPECT_EQ(*Upper().TimeScale().viewRange, data);
    EXPECT_EQ(Upper().ValueScale().viewRange->min, values.min);
    EXPECT_EQ(Upper().zoomedAxes | Lower().zoomedAxes, 0u);
    EXPECT_FALSE(Enabled(ids::kZoomAll));
}

TEST_F(StatsButtonsTest, LockKeepsTheValueRangesAcrossFiles) {
    Click(ids::kUpperZoomOut);
    const ValueRange upper = *Upper().ValueScale().viewRange;
    const ValueRange lower = *Lower().ValueScale().viewRange;
    Click(ids::kLock);
    EXPECT_TRUE(frame_->Control().IsLocked());
    EXPECT_EQ(Button(ids::kLock)->GetToolTipText(), "Unlock the View");
    for (int id : {ids::kUpperUp, ids::kUpperDown, ids::kUpperZoomOut, ids::kUpperAutoScale,
                   ids::kLowerUp, ids::kLowerDown, ids::kLowerZoomOut, ids::kLowerAutoScale})
        EXPECT_FALSE(Enabled(id)) << id;
    EXPECT_TRUE(Enabled(ids::kEarlier));

    // Another file with other values and a longer time span.
    statstest::WriteLoopstats(dir_.File("loopstats.other"),
                              statstest::RegularLines(kStart + 86400, 600, 3.0));
    Open("loopstats.other");
    EXPECT_EQ(Upper().ValueScale().viewRange->min, upper.min);
    EXPECT_EQ(Upper().ValueScale().viewRange->max, upper.max);
    EXPECT_EQ(Lower().ValueScale().viewRange->min, lower.min);
    EXPECT_EQ(Upper().count, 600u);  // the time axis shows the whole new file
    EXPECT_EQ(Upper().TimeScale().viewRange->min, kStart + 86400);

    Click(ids::kLock);
    EXPECT_FALSE(frame_->Control().IsLocked());
    EXPECT_EQ(Button(ids::kLock)->GetToolTipText(), "Lock the View");
    EXPECT_TRUE(Enabled(ids::kUpperUp));
    EXPECT_TRUE(Enabled(ids::kUpperAutoScale));  // still showing the kept range
    Click(ids::kUpperAutoScale);
    EXPECT_GT(Upper().ValueScale().viewRange->span, upper.span);  // fits 3 ms now
}

namespace {

// A panel whose reading thread never starts.
class NoThreadPanel : public vlksgpLoopstats {
  public:
    using vlksgpLoopstats::vlksgpLoopstats;
    bool StartReading() override { return false; }
};

int RedPixels(const wxBitmap& bitmap) {
    const wxImage picture = bitmap.ConvertToImage();
    int red = 0;
    for (int y = 0; y < picture.GetHeight(); ++y)
        for (int x = 0; x < picture.GetWidth(); ++x)
            red += picture.GetRed(x, y) > 200 && picture.GetGreen(x, y) < 80;
    return red;
}

}  // namespace

// The file check's own error screens (no path, missing file, no thread) show
// their message by the load state alone: the message mode stays as the new
// file left it, so the scroll and zoom-out buttons stay usable and a reset is
// refused, as on a panel without an error message.
TEST_F(StatsButtonsTest, FileCheckErrorScreensKeepTheViewButtonRules) {
    const wxString missing = wxString::FromUTF8(dir_.File("loopstats.missing"));
    const wxString valid = wxString::FromUTF8(dir_.File("loopstats"));
    const struct {
        const char* message;
        std::function<void()> cause;
    } cases[] = {
        {"The file does not exist!", [&] { frame_->Control().OpenPath(missing); }},
        {"No files found, select manually!",
         [&] {
             Panel().SetFile(wxString());
             Panel().Update();
         }},
        {"The thread to read the file could not be started!",
         [&] {
             statstest::FrameOptions options;
             options.makePanel = [](wxWindow* parent, long style) -> vlksgpTwoGraphs* {
                 return new NoThreadPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                          style);
             };
             frame_.reset();
             frame_ = std::make_unique<StatsFrame>(options);
             frame_->Control().OpenPath(valid);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        if (frame_->Panel().IsDataValid())
            Click(ids::kUpperZoomOut);  // something a reset would undo
        c.cause();
        guitest::RunLoopFor(50);
        guitest::Flush();
        ASSERT_EQ(Panel().GetLoadState(), kLoadMessage);
        EXPECT_EQ(Panel().GetMessage(), c.message);
        EXPECT_EQ(Panel().GetMessageMode(), kMessageNone);
        // The message screen is what the window shows: red text on white.
        EXPECT_GT(RedPixels(Panel().Picture()), 20);

        // Nothing drawn: no picture to save, nothing to lock; reload waits
        // for the file check.
        for (int id : {ids::kSaveImage, ids::kReload, ids::kLock})
            EXPECT_FALSE(Enabled(id)) << id;
        for (int id :
             {ids::kUpperUp, ids::kUpperDown, ids::kUpperZoomOut, ids::kLowerUp, ids::kLowerDown,
              ids::kLowerZoomOut, ids::kEarlier, ids::kLater, ids::kTimeZoomOut})
            EXPECT_TRUE(Enabled(id)) << id;
        for (int id :
             {ids::kTimeAutoScale, ids::kUpperAutoScale, ids::kLowerAutoScale, ids::kZoomAll})
            EXPECT_FALSE(Enabled(id)) << id;

        int viewChanges = 0;
        auto count = [&viewChanges](wxCommandEvent& event) {
            ++viewChanges;
            event.Skip();
        };
        Panel().Bind(VLKSGP_VIEW_CHANGED, count);
        Panel().ResetGraphs(kBothGraphs, kTimeAxis | kValueAxis);
        guitest::RunLoopFor(30);
        guitest::Flush();
        Panel().Unbind(VLKSGP_VIEW_CHANGED, count);
        EXPECT_EQ(viewChanges, 0) << "reset on an error screen without data";

        if (!dynamic_cast<NoThreadPanel*>(&Panel()))
            Open("loopstats");  // back to data for the next case
    }
}

// A scroll up or down on either graph marks both axes of both graphs as
// zoomed, so the time axis can be reset on its own and Zoom All is offered.
TEST_F(StatsButtonsTest, ValueScrollMarksTheTimeAxisZoomedToo) {
    for (int id : {ids::kUpperUp, ids::kUpperDown, ids::kLowerUp, ids::kLowerDown}) {
        SCOPED_TRACE(id);
        statstest::RealClick(*Button(id));
        EXPECT_TRUE(Upper().zoomedAxes & kTimeAxis);
        EXPECT_TRUE(Lower().zoomedAxes & kTimeAxis);
        EXPECT_TRUE(Enabled(ids::kTimeAutoScale));
        EXPECT_TRUE(Enabled(ids::kZoomAll));

        statstest::RealClick(*Button(ids::kZoomAll));
        EXPECT_EQ(Upper().zoomedAxes | Lower().zoomedAxes, 0u);
        EXPECT_FALSE(Enabled(ids::kTimeAutoScale));
        EXPECT_FALSE(Enabled(ids::kZoomAll));
    }
}

// Zoomed with the mouse, then the whole file shown again: a value-only scroll
// (or zoom-out) keeps the whole file in view instead of going back to the
// earlier zoom.
TEST_F(StatsButtonsTest, ValueOnlyViewChangesKeepTheTimeAxisShown) {
    const TimeRange whole = *Upper().TimeScale().viewRange;
    const struct {
        int reset;
        int change;
    } cases[] = {
        {ids::kTimeAutoScale, ids::kUpperUp},      {ids::kZoomAll, ids::kUpperUp},
        {ids::kTimeAutoScale, ids::kLowerDown},    {ids::kZoomAll, ids::kLowerUp},
        {ids::kTimeAutoScale, ids::kUpperZoomOut}, {ids::kZoomAll, ids::kLowerZoomOut},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.reset << " then " << c.change);
        const vlksgpGraph& g = Upper();
        const wxPoint from(g.leftMargin + g.plotWidth / 4, g.topMargin + 10);
        const wxPoint to(g.leftMargin + g.plotWidth / 2, g.topMargin + g.plotHeight - 10);
        statstest::RealDrag(Panel(), from, to);
        ASSERT_TRUE(Upper().zoomedAxes & kTimeAxis);
        ASSERT_LT(Upper().TimeScale().viewRange->span, whole.span);

        statstest::RealClick(*Button(c.reset));
        ASSERT_EQ(*Upper().TimeScale().viewRange, whole);
        statstest::RealClick(*Button(c.change));
        EXPECT_EQ(*Upper().TimeScale().viewRange, whole);
        EXPECT_EQ(Upper().count, 300u);
        EXPECT_EQ(Lower().count, 300u);

        Panel().ResetGraphs(kBothGraphs, kTimeAxis | kValueAxis);
        guitest::RunLoopFor(30);
    }
}

TEST_F(StatsButtonsTest, RelabelShowsTheTextsOfTheCurrentLanguage) {
    SetLanguageState(49);
    frame_->Control().Relabel();
    auto* source = dynamic_cast<wxChoice*>(frame_->Control().FindWindow(ids::kSourceChoice));
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->GetString(0), "Verlauf");
    EXPECT_EQ(Button(ids::kUpperUp)->GetToolTipText(), "Hoch scrollen");
    EXPECT_EQ(Button(ids::kZoomAll)->GetToolTipText(), "Vollansicht");
    EXPECT_EQ(Button(ids::kLock)->GetToolTipText(), "Ansicht sperren");
    EXPECT_EQ(Button(ids::kOpenButton)->GetToolTipText(),
              wxString::FromUTF8("Wählen Sie eine Loopstats Datei aus, die geöffnet werden soll"));
    EXPECT_EQ(Upper().ValueScale().title, "Zeit Abw.");
    EXPECT_EQ(Lower().ValueScale().title, "Freq. Abw.");
    SetLanguageState(1);
    frame_->Control().Relabel();
    EXPECT_EQ(source->GetString(0), "History");
    EXPECT_EQ(Button(ids::kOpenButton)->GetToolTipText(), "Select a Loopstats file to be openend");
}
