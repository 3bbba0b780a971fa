// Exporting the graphs as a PNG picture, and the picture-size dialog.
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/radiobut.h>
#include <wx/spinctrl.h>

#include "harness/gui_test.h"
#include "stats/pic_size_dialog.h"
#include "stats_panel_support.h"

using guitest::GuiTest;
using statstest::StatsFrame;
namespace ids = statsids;

namespace {

constexpr std::int64_t kStart = 1704067200;

// Answers the picture-size dialog with a custom size.
std::function<int(wxDialog&)> CustomSize(int width, int height) {
    return [width, height](wxDialog& dialog) {
        auto* custom = dynamic_cast<wxRadioButton*>(dialog.FindWindow(ids::kPicSizeUseCustom));
        auto* w = dynamic_cast<wxSpinCtrl*>(dialog.FindWindow(ids::kPicSizeWidth));
        auto* h = dynamic_cast<wxSpinCtrl*>(dialog.FindWindow(ids::kPicSizeHeight));
        if (!custom || !w || !h)
            return static_cast<int>(wxID_CANCEL);
        custom->SetValue(true);
        w->SetValue(width);
        h->SetValue(height);
        return static_cast<int>(wxID_OK);
    };
}

class StatsExportTest : public GuiTest {
  protected:
    void SetUp() override {
        GuiTest::SetUp();
        statstest::WriteLoopstats(dir_.File("loopstats"), statstest::RegularLines(kStart, 300));
        frame_ = std::make_unique<StatsFrame>();
        frame_->Control().OpenPath(wxString::FromUTF8(dir_.File("loopstats")));
        ASSERT_TRUE(statstest::WaitForData(frame_->Panel()));
        frame_->Panel().Redraw();
        guitest::RunLoopFor(30);
    }
    void TearDown() override {
        frame_.reset();
        GuiTest::TearDown();
    }
    statstest::TempDir dir_;
    std::unique_ptr<StatsFrame> frame_;
};

}  // namespace

TEST_F(StatsExportTest, CustomSizeWritesAPictureOfThatSizeAndLeavesTheWindowAlone) {
    vlksgpTwoGraphs& panel = frame_->Panel();
    const vlksgpGraph& upper = panel.UpperGraph();
    const int plotWidth = upper.plotWidth, plotHeight = upper.plotHeight;
    const wxSize window = panel.GetClientSize();
    const wxImage before = panel.Picture().ConvertToImage();

    const std::string target = dir_.File("graphs.png");
    modal().AnswerDialog(CustomSize(1200, 600));
    modal().AnswerFile(wxString::FromUTF8(target));
    guitest::ClickButton(frame_->Control().Button(ids::kSaveImage));
    guitest::RunLoopFor(30);

    ASSERT_EQ(modal().Records().size(), 2u);
    EXPECT_EQ(modal().Records()[0].caption, "vlkmonSetPicSizeDialog");
    EXPECT_EQ(modal().Records()[1].caption, "Choose a file name");
    EXPECT_TRUE(modal().Records()[1].style & wxFD_OVERWRITE_PROMPT);
    wxImage picture;
    ASSERT_TRUE(picture.LoadFile(wxString::FromUTF8(target), wxBITMAP_TYPE_PNG));
    EXPECT_EQ(picture.GetWidth(), 1200);
    EXPECT_EQ(picture.GetHeight(), 600);
    // The graphs were laid out for the picture: the lower time axis (frame
    // colour) lies far below where it is in the window.
    int axisRow = -1;
    for (int y = 599; y > 300 && axisRow < 0; --y) {
        if (picture.GetRed(600, y) == 164 && picture.GetGreen(600, y) == 194 &&
            picture.GetBlue(600, y) == 222)
            axisRow = y;
    }
    EXPECT_GT(axisRow, 520);

    // The window: same size, same layout, same picture.
    EXPECT_EQ(panel.GetClientSize(), window);
    EXPECT_EQ(upper.plotWidth, plotWidth);
    EXPECT_EQ(upper.plotHeight, plotHeight);
    const wxImage after = panel.Picture().ConvertToImage();
    ASSERT_EQ(after.GetSize(), before.GetSize());
    EXPECT_EQ(memcmp(after.GetData(), before.GetData(),
                     static_cast<size_t>(before.GetWidth()) * before.GetHeight() * 3),
              0);
}

TEST_F(StatsExportTest, CurrentSizeIsThePanelSize) {
    const std::string target = dir_.File("current");
    modal().AnswerDialog([](wxDialog&) { return static_cast<int>(wxID_OK); });
    modal().AnswerFile(wxString::FromUTF8(target));
    guitest::ClickButton(frame_->Control().Button(ids::kSaveImage));
    wxImage picture;
    // A name without extension gets ".png".
    ASSERT_TRUE(picture.LoadFile(wxString::FromUTF8(target + ".png"), wxBITMAP_TYPE_PNG));
    EXPECT_EQ(picture.GetSize(), frame_->Panel().GetClientSize());
}

TEST_F(StatsExportTest, TooSmallSizesAreRefused) {
    for (wxSize size : {wxSize(100, 500), wxSize(500, 70)}) {
        modal().ClearRecords();
        modal().AnswerDialog(CustomSize(size.x, size.y));
        modal().AnswerMessage(wxOK);
        guitest::ClickButton(frame_->Control().Button(ids::kSaveImage));
        ASSERT_EQ(modal().Records().size(), 2u) << size.x << "x" << size.y;
        const auto& box = modal().Records()[1];
        EXPECT_EQ(box.kind, guitest::ModalRecord::Kind::Message);
        EXPECT_EQ(box.caption, "Statistics Error");
        EXPECT_EQ(box.text, "The chosen size is too small to draw the graph!");
        EXPECT_TRUE(box.style & wxICON_ERROR);
    }
}

TEST_F(StatsExportTest, CancelledDialogWritesNothing) {
    modal().AnswerDialog([](wxDialog&) { return static_cast<int>(wxID_CANCEL); });
    guitest::ClickButton(frame_->Control().Button(ids::kSaveImage));
    EXPECT_EQ(modal().Records().size(), 1u);
}

TEST(StatsPicSizeDialog, CustomControlsFollowTheRadioButtons) {
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "owner");
    {
        vlksgpSetPicSizeDialog dialog(frame);
        dialog.SetCurrentSize(640, 480);
        auto* custom = dynamic_cast<wxRadioButton*>(dialog.FindWindow(ids::kPicSizeUseCustom));
        auto* current = dynamic_cast<wxRadioButton*>(dialog.FindWindow(ids::kPicSizeUseCurrent));
        auto* width = dynamic_cast<wxSpinCtrl*>(dialog.FindWindow(ids::kPicSizeWidth));
        ASSERT_TRUE(custom && current && width);
        EXPECT_TRUE(current->GetValue());
        EXPECT_FALSE(width->IsEnabled());
        EXPECT_EQ(width->GetValue(), 640);
        EXPECT_EQ(width->GetMax(), 2000);
        EXPECT_EQ(dialog.GetChosenSize(), wxSize(640, 480));

        // Changing a size selects the custom size.
        width->SetValue(800);
        wxSpinEvent spin(wxEVT_SPINCTRL, ids::kPicSizeWidth);
        spin.SetEventObject(width);
        width->ProcessWindowEvent(spin);
        EXPECT_TRUE(custom->GetValue());
        EXPECT_TRUE(width->IsEnabled());
        EXPECT_EQ(dialog.GetChosenSize(), wxSize(800, 480));

        current->SetValue(true);
        wxCommandEvent radio(wxEVT_RADIOBUTTON, ids::kPicSizeUseCurrent);
        radio.SetEventObject(current);
        current->ProcessWindowEvent(radio);
        EXPECT_FALSE(width->IsEnabled());
        EXPECT_EQ(dialog.GetChosenSize(), wxSize(640, 480));
    }
    frame->Destroy();
}
