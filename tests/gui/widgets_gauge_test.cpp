/*
 * Checks that the auto-animated gauge runs its animation timer exactly while it is shown. The
 * fixture creates a shown frame, and MakeGauge binds a handler to the gauge's timer id that counts
 * each event and skips it, so the gauge still animates. TicksDuring runs the event loop and
 * returns the events seen in that time. The tests create, hide, show and destroy gauges and
 * compare these counts, expecting zero while a gauge is hidden or destroyed.
 */
#include "harness/gui_test.h"

#include <wx/frame.h>
#include <wx/timer.h>

#include "widgets/auto_animated_gauge.h"

namespace {

// A shown frame with one gauge; counts the gauge's animation timer events.
class GaugeTest : public guitest::GuiTest {
  protected:
    void SetUp() override {
        GuiTest::SetUp();
        frame_ = new wxFrame(nullptr, wxID_ANY, "gauge test");
        frame_->Show();
    }
    void TearDown() override {
        // Destroy is deferred; Flush lets it complete before the base fixture tears down.
        frame_->Destroy();
        guitest::Flush();
        GuiTest::TearDown();
    }

    vlkAutoAnimatedGauge* MakeGauge(long style = wxGA_HORIZONTAL) {
        auto* gauge =
            new vlkAutoAnimatedGauge(frame_, 25003, wxDefaultPosition, wxSize(200, 16), style);
        gauge->Bind(
            wxEVT_TIMER,
            [this](wxTimerEvent& event) {
                ++ticks_;
                event.Skip();  // the gauge still animates
            },
            vlkAutoAnimatedGauge::kTimerId);
        return gauge;
    }

    // Timer events seen while the loop runs for `ms`.
    int TicksDuring(int ms) {
        const int before = ticks_;
        guitest::RunLoopFor(ms);
        return ticks_ - before;
    }

    wxFrame* frame_ = nullptr;
    int ticks_ = 0;
};

TEST_F(GaugeTest, AnimatesFromCreationWhileShown) {
    for (long style : {wxGA_HORIZONTAL, wxGA_VERTICAL}) {
        vlkAutoAnimatedGauge* gauge = MakeGauge(style);
        EXPECT_EQ(gauge->GetRange(), 100);
        EXPECT_TRUE(gauge->IsAnimating());
        // At 100 ms per tick, 450 ms gives about four events; requiring at least two leaves room
        // for a slow loop.
        EXPECT_GE(TicksDuring(450), 2) << style;
        gauge->Destroy();
        guitest::Flush();
        // Flush lets the deferred destruction complete, so a timer still running would show up
        // here.
        EXPECT_EQ(TicksDuring(250), 0) << "a destroyed gauge's timer fired";
    }
}

TEST_F(GaugeTest, TimerRunsExactlyWhileShown) {
    vlkAutoAnimatedGauge* gauge = MakeGauge();
    gauge->Hide();  // as the statistics panels do right after creation
    EXPECT_FALSE(gauge->IsAnimating());
    EXPECT_EQ(TicksDuring(350), 0);

    gauge->Show();
    EXPECT_TRUE(gauge->IsAnimating());
    EXPECT_GE(TicksDuring(450), 2);

    gauge->Show(false);
    EXPECT_FALSE(gauge->IsShown());
    EXPECT_EQ(TicksDuring(350), 0);
}

TEST_F(GaugeTest, RepeatedShowAndHideActOnce) {
    vlkAutoAnimatedGauge* gauge = MakeGauge();
    gauge->Hide();
    gauge->Hide();
    EXPECT_FALSE(gauge->IsAnimating());
    EXPECT_FALSE(gauge->IsShown());
    EXPECT_EQ(TicksDuring(250), 0);

    gauge->Show();
    gauge->Show();
    EXPECT_TRUE(gauge->IsAnimating());
    EXPECT_TRUE(gauge->IsShown());
    // Still one 100 ms timer: a second start would not add events.
    const int ticks = TicksDuring(650);
    // 650 ms at 100 ms gives about six events; two running timers would give about thirteen, above
    // the limit of seven.
    EXPECT_GE(ticks, 3);
    EXPECT_LE(ticks, 7);

    gauge->Hide();
    EXPECT_FALSE(gauge->IsAnimating());
    EXPECT_EQ(TicksDuring(250), 0);
}

}  // namespace
