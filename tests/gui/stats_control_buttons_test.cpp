// The control panel's view buttons: what they do to the graphs and which of
// them are enabled after each step.
#include <wx/bmpbuttn.h>
#include <wx/choice.h>
#include <wx/stattext.h>

#include "harness/gui_test.h"
#include "lang/language.h"
#include "stats_panel_support.h"

using guitest::ClickButton;
using guitest::GuiTest;
using statstest::StatsFrame;
namespace ids = statsids;

namespace {

// Time of the first record. The lock test writes its second file 86400 s later, so the two files'
// time ranges differ.
constexpr std::int64_t kStart = 1704067200;

// Each test starts with a new frame that has a 300-record file opened and drawn. The buttons'
// enable states are then those of an unzoomed view.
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
        // The relabel test changes the language state. Setting it back to 1 keeps later tests on
        // the texts the other tests expect.
        SetLanguageState(1);
        GuiTest::TearDown();
    }
    void Open(const std::string& name) {
        frame_->Control().OpenPath(wxString::FromUTF8(dir_.File(name)));
        // An ASSERT in this void helper leaves only Open itself, so a failed load still lets the
        // calling test go on.
        ASSERT_TRUE(statstest::WaitForData(Panel()));
        // Redrawing and then running the loop lets the graphs compute their scales and the buttons
        // get their enable states before a test reads them.
        Panel().Redraw();
        guitest::RunLoopFor(30);
    }
    void Click(int id) {
        ClickButton(Button(id));
        // Enable states change through the panel's notifications, which only arrive through the
        // event loop after the click returns.
        guitest::RunLoopFor(300);  // the panel's notifications arrive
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

// Auto-scale and zoom-all only undo a zoom, so with the view showing exactly the data they are the
// only buttons switched off.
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
    // The tick step is read before the click; both ends of the time range must move by exactly
    // that step.
    const TimeRange before = *Upper().TimeScale().viewRange;
    const int step = Upper().TimeScale().tickStep;
    Click(ids::kLater);
    EXPECT_EQ(Upper().TimeScale().viewRange->min, before.min + step);
    EXPECT_EQ(Upper().TimeScale().viewRange->max, before.max + step);
    // The lower graph must show the same slice of records as the upper one after a scroll.
    EXPECT_EQ(Upper().first, Lower().first);
    EXPECT_EQ(Upper().count, Lower().count);
    // A scroll marks the value axes as zoomed too, so they keep their ranges.
    EXPECT_TRUE(Enabled(ids::kTimeAutoScale));
    EXPECT_TRUE(Enabled(ids::kUpperAutoScale));
    EXPECT_TRUE(Enabled(ids::kLowerAutoScale));
    EXPECT_TRUE(Enabled(ids::kZoomAll));

    const TimeRange moved = *Upper().TimeScale().viewRange;
    Click(ids::kEarlier);
    // Earlier moves back by the tick step as it stands after the first move, not the step read
    // before it.
    EXPECT_EQ(Upper().TimeScale().viewRange->min, moved.min - Upper().TimeScale().tickStep);
}

TEST_F(StatsButtonsTest, TimeZoomOutWidensByATenthOnEachSideAndAutoScaleUndoesIt) {
    const TimeRange data = *Upper().TimeScale().viewRange;
    Click(ids::kTimeZoomOut);
    // The widening is truncated to a whole number of seconds. For example, a span of 1000 s gives
    // d = 100, so min - 100 .. max + 100.
    const std::int32_t d = static_cast<std::int32_t>(data.span * 0.1);
    EXPECT_EQ(*Upper().TimeScale().viewRange, TimeRange::Of(data.min - d, data.max + d));
    EXPECT_TRUE(Enabled(ids::kTimeAutoScale));
    EXPECT_FALSE(Enabled(ids::kZoomAll));  // no value axis zoomed yet

    Click(ids::kTimeAutoScale);
    EXPECT_EQ(*Upper().TimeScale().viewRange, data);
    // zoomedAxes is a bit set per graph. Auto-scaling the time axis clears only the time bit.
    EXPECT_FALSE(Upper().zoomedAxes & kTimeAxis);
    EXPECT_FALSE(Enabled(ids::kTimeAutoScale));
}

TEST_F(StatsButtonsTest, ValueButtonsActOnTheirOwnGraphOnly) {
    const ValueRange upper = *Upper().ValueScale().viewRange;
    const ValueRange lower = *Lower().ValueScale().viewRange;
    // The scroll step comes from the upper graph's own scale. The lower range and its auto-scale
    // button must stay untouched.
    const double step = Upper().ValueScale().tickStep;
    Click(ids::kUpperUp);
    EXPECT_NEAR(Upper().ValueScale().viewRange->min, upper.min + step, 1e-12);
    EXPECT_NEAR(Upper().ValueScale().viewRange->max, upper.max + step, 1e-12);
    EXPECT_EQ(Lower().ValueScale().viewRange->min, lower.min);
    EXPECT_TRUE(Enabled(ids::kUpperAutoScale));
    EXPECT_FALSE(Enabled(ids::kLowerAutoScale));

    Click(ids::kLowerZoomOut);
    // The value axis zooms out by the same rule as the time axis: a tenth of its span on each
    // side.
    const double d = lower.span * 0.1;
    EXPECT_NEAR(Lower().ValueScale().viewRange->min, lower.min - d, 1e-9);
    EXPECT_TRUE(Enabled(ids::kLowerAutoScale));

    Click(ids::kUpperAutoScale);
    EXPECT_EQ(Upper().ValueScale().viewRange->min, upper.min);
    EXPECT_FALSE(Enabled(ids::kUpperAutoScale));
    // Auto-scaling the upper graph leaves the lower graph's value-zoom bit set, because each graph
    // keeps its own flags.
    EXPECT_TRUE(Lower().zoomedAxes & kValueAxis);
}

TEST_F(StatsButtonsTest, ZoomAllNeedsTimeAndValueZoomAndResetsBoth) {
    const TimeRange data = *Upper().TimeScale().viewRange;
    const ValueRange values = *Upper().ValueScale().viewRange;
    Click(ids::kTimeZoomOut);
    // A time zoom alone does not enable zoom-all. It also needs a zoomed value axis.
    EXPECT_FALSE(Enabled(ids::kZoomAll));
    Click(ids::kUpperZoomOut);
    EXPECT_TRUE(Enabled(ids::kZoomAll));
    Click(ids::kZoomAll);
    EXPECT_EQ(*Upper().TimeScale().viewRange, data);
    EXPECT_EQ(Upper().ValueScale().viewRange->min, values.min);
    // ORing both graphs' flags checks that no axis of either graph is still marked zoomed.
    EXPECT_EQ(Upper().zoomedAxes | Lower().zoomedAxes, 0u);
    EXPECT_FALSE(Enabled(ids::kZoomAll));
}

// Locking freezes the value axes: their scroll, zoom and auto-scale buttons go off, while the time
// buttons stay on.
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
    // With the lock on, the new file keeps the old value ranges but gets a time axis fitted to all
    // 600 of its records.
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
    // After unlocking, the axis still shows the kept range rather than one fitted to this data, so
    // auto-scale stays enabled.
    EXPECT_TRUE(Enabled(ids::kUpperAutoScale));  // still showing the kept range
    Click(ids::kUpperAutoScale);
    // The new file's values reach 3.0 instead of the first file's smaller swing, so the fitted
    // span is larger than the kept one.
    EXPECT_GT(Upper().ValueScale().viewRange->span, upper.span);  // fits 3 ms now
}

// The missing file leads to the message screen. The listed file and view buttons must all be
// disabled there.
TEST_F(StatsButtonsTest, MessageScreenDisablesFileAndViewButtons) {
    frame_->Control().OpenPath(wxString::FromUTF8(dir_.File("loopstats.missing")));
    guitest::RunLoopFor(50);
    EXPECT_EQ(Panel().GetLoadState(), kLoadMessage);
    EXPECT_EQ(Panel().GetMessage(), "The file does not exist!");
    for (int id :
         {ids::kSaveImage, ids::kReload, ids::kLock, ids::kUpperUp, ids::kUpperDown,
          ids::kUpperZoomOut, ids::kLowerUp, ids::kLowerDown, ids::kLowerZoomOut, ids::kEarlier,
          ids::kLater, ids::kTimeZoomOut, ids::kTimeAutoScale, ids::kZoomAll})
        EXPECT_FALSE(Enabled(id)) << id;
    // The message screen is what the window shows: red text on white.
    const wxImage picture = Panel().Picture().ConvertToImage();
    // A pixel counts as red when its red channel is above 200 and its green below 80. More than 20
    // such pixels show the message was drawn into the picture.
    int red = 0;
    for (int y = 0; y < picture.GetHeight(); ++y)
        for (int x = 0; x < picture.GetWidth(); ++x)
            red += picture.GetRed(x, y) > 200 && picture.GetGreen(x, y) < 80;
    EXPECT_GT(red, 20);
}

TEST_F(StatsButtonsTest, RelabelShowsTheTextsOfTheCurrentLanguage) {
    // The test calls Relabel after each state change and then reads the texts back from the
    // choice, the tooltips and the scale titles.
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
