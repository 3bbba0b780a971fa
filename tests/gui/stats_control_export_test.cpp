// Exporting the graphs as a PNG picture, and the picture-size dialog.
#include <cstdio>
#include <cstring>
#include <utility>
#include <vector>

#include <wx/bmpbuttn.h>
#include <wx/filedlg.h>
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
    // The returned callback is queued with modal().AnswerDialog and runs on the picture-size
    // dialog once it is shown; it finds the custom radio button and both spin controls by their
    // ids.
    return [width, height](wxDialog& dialog) {
        auto* custom = dynamic_cast<wxRadioButton*>(dialog.FindWindow(ids::kPicSizeUseCustom));
        auto* w = dynamic_cast<wxSpinCtrl*>(dialog.FindWindow(ids::kPicSizeWidth));
        auto* h = dynamic_cast<wxSpinCtrl*>(dialog.FindWindow(ids::kPicSizeHeight));
        // If a control is missing or has another type, the dialog is answered with Cancel, so the
        // test fails on what follows instead of dereferencing a null pointer.
        if (!custom || !w || !h)
            return static_cast<int>(wxID_CANCEL);
        // The custom radio button is set before the spin values, and the returned id becomes the
        // dialog's modal result.
        custom->SetValue(true);
        w->SetValue(width);
        h->SetValue(height);
        return static_cast<int>(wxID_OK);
    };
}

// Fixture whose frame shows one loopstats file of 300 regular lines, written into a temporary
// directory.
class StatsExportTest : public GuiTest {
  protected:
    void SetUp() override {
        GuiTest::SetUp();
        // The file has to exist before OpenPath reads it.
        statstest::WriteLoopstats(dir_.File("loopstats"), statstest::RegularLines(kStart, 300));
        frame_ = std::make_unique<StatsFrame>();
        frame_->Control().OpenPath(wxString::FromUTF8(dir_.File("loopstats")));
        // A fatal failure in SetUp keeps the test body from running against a panel that has no
        // data.
        ASSERT_TRUE(statstest::WaitForData(frame_->Panel()));
        // A redraw followed by a short loop run lets the panel lay out and paint, so Picture() and
        // the graph geometry show the window's state before any export.
        frame_->Panel().Redraw();
        guitest::RunLoopFor(30);
    }
    void TearDown() override {
        // The frame is destroyed before the base TearDown, while the harness is still in place.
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
    // Snapshot of the window's layout and picture, compared with the state after the export.
    const int plotWidth = upper.plotWidth, plotHeight = upper.plotHeight;
    const wxSize window = panel.GetClientSize();
    const wxImage before = panel.Picture().ConvertToImage();

    const std::string target = dir_.File("graphs.png");
    // Answers are queued in the order the windows appear: the size dialog first, then the file
    // selector.
    modal().AnswerDialog(CustomSize(1200, 600));
    modal().AnswerFile(wxString::FromUTF8(target));
    guitest::ClickButton(frame_->Control().Button(ids::kSaveImage));
    guitest::RunLoopFor(30);

    // Exactly two modal windows were shown, so no error box appeared and the 1200 x 600 size was
    // accepted.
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
    // Column 600 is scanned upward from the bottom row, and the scan stops at the first pixel in
    // the frame colour; only rows 599 down to 301 are searched. A hit below row 520 means the
    // lower axis was placed near the picture's 600-pixel bottom, so the layout used the picture's
    // height.
    for (int y = 599; y > 300 && axisRow < 0; --y) {
        if (picture.GetRed(600, y) == 164 && picture.GetGreen(600, y) == 194 &&
            picture.GetBlue(600, y) == 222)
            axisRow = y;
    }
    EXPECT_GT(axisRow, 520);

    // The window: same size, same layout, same picture.
    EXPECT_EQ(panel.GetClientSize(), window);
    // The export must not alter the window's graph geometry.
    EXPECT_EQ(upper.plotWidth, plotWidth);
    EXPECT_EQ(upper.plotHeight, plotHeight);
    const wxImage after = panel.Picture().ConvertToImage();
    ASSERT_EQ(after.GetSize(), before.GetSize());
    // wxImage keeps RGB data at 3 bytes per pixel without row padding, so width * height * 3 bytes
    // covers the whole buffer.
    EXPECT_EQ(memcmp(after.GetData(), before.GetData(),
                     static_cast<size_t>(before.GetWidth()) * before.GetHeight() * 3),
              0);
}

TEST_F(StatsExportTest, CurrentSizeIsThePanelSize) {
    const std::string target = dir_.File("current");
    // Returning OK without touching any control keeps the dialog's preselected current size.
    modal().AnswerDialog([](wxDialog&) { return static_cast<int>(wxID_OK); });
    modal().AnswerFile(wxString::FromUTF8(target));
    guitest::ClickButton(frame_->Control().Button(ids::kSaveImage));
    wxImage picture;
    // A name without extension gets ".png".
    ASSERT_TRUE(picture.LoadFile(wxString::FromUTF8(target + ".png"), wxBITMAP_TYPE_PNG));
    // The file is read straight after the click with no loop run, so the export has to finish
    // within the click handling.
    EXPECT_EQ(picture.GetSize(), frame_->Panel().GetClientSize());
}

TEST_F(StatsExportTest, TooSmallSizesAreRefused) {
    // One size is too narrow and the other too low; each must be refused on its own.
    for (wxSize size : {wxSize(100, 500), wxSize(500, 70)}) {
        // Records are cleared for each size, so index 1 always refers to this round's second
        // window.
        modal().ClearRecords();
        modal().AnswerDialog(CustomSize(size.x, size.y));
        // Only the error box gets an answer; no file is queued because the selector must not
        // appear.
        modal().AnswerMessage(wxOK);
        guitest::ClickButton(frame_->Control().Button(ids::kSaveImage));
        // The streamed size names the failing case in the report.
        ASSERT_EQ(modal().Records().size(), 2u) << size.x << "x" << size.y;
        const auto& box = modal().Records()[1];
        EXPECT_EQ(box.kind, guitest::ModalRecord::Kind::Message);
        EXPECT_EQ(box.caption, "Statistics Error");
        EXPECT_EQ(box.text, "The chosen size is too small to draw the graph!");
        EXPECT_TRUE(box.style & wxICON_ERROR);
    }
}

namespace {

// What the window shows and offers, compared before and after an export.
struct WindowState {
    wxImage picture;
    // The panel's load state, compared later with kLoadShowingData and the other kLoad values.
    int loadState = 0;
    int messageMode = 0;
    wxString message;
    // Enabled flag of each button, in the fixed order of the id list in the constructor, so two
    // snapshots compare element by element.
    std::vector<bool> enabled;
    int leftMargin = 0, plotWidth = 0, plotHeight = 0;
    // Index of the upper graph's current unit within its unit set.
    std::size_t upperUnit = 0;

    // Each construction takes a fresh snapshot of the control's graph panel and buttons at that
    // moment.
    WindowState(vlksgpTwoGraphsControl& control) {
        vlksgpTwoGraphs& panel = *control.GraphPanel();
        picture = panel.Picture().ConvertToImage();
        loadState = panel.GetLoadState();
        messageMode = panel.GetMessageMode();
        message = panel.GetMessage();
        for (int id : {ids::kSaveImage, ids::kReload, ids::kLock, ids::kUpperUp, ids::kUpperDown,
                       ids::kUpperZoomOut, ids::kUpperAutoScale, ids::kLowerUp, ids::kLowerDown,
                       ids::kLowerZoomOut, ids::kLowerAutoScale, ids::kEarlier, ids::kLater,
                       ids::kTimeZoomOut, ids::kTimeAutoScale, ids::kZoomAll})
            enabled.push_back(control.Button(id)->IsEnabled());
        leftMargin = panel.UpperGraph().leftMargin;
        plotWidth = panel.UpperGraph().plotWidth;
        plotHeight = panel.UpperGraph().plotHeight;
        upperUnit = panel.UpperGraph().ValueScale().unitSet.CurrentIndex();
    }
};

// Compares two snapshots field by field and the picture last; the ASSERT on the sizes returns
// before memcmp could read past the end of a smaller buffer.
void ExpectSameWindow(const WindowState& a, const WindowState& b) {
    EXPECT_EQ(a.loadState, b.loadState);
    EXPECT_EQ(a.messageMode, b.messageMode);
    EXPECT_EQ(a.message, b.message);
    EXPECT_EQ(a.enabled, b.enabled);
    EXPECT_EQ(a.leftMargin, b.leftMargin);
    EXPECT_EQ(a.plotWidth, b.plotWidth);
    EXPECT_EQ(a.plotHeight, b.plotHeight);
    EXPECT_EQ(a.upperUnit, b.upperUnit);
    ASSERT_EQ(a.picture.GetSize(), b.picture.GetSize());
    EXPECT_EQ(memcmp(a.picture.GetData(), b.picture.GetData(),
                     static_cast<size_t>(a.picture.GetWidth()) * a.picture.GetHeight() * 3),
              0)
        << "the window's picture changed";
}

// Pixels of the graphs' frame colour (their axes) in the upper and the lower
// half of a picture: a message screen has none.
std::pair<int, int> AxisPixels(const wxImage& picture) {
    // Counts pixels that match the frame colour exactly; the row at half the height counts as
    // lower. Example: at height 81 half is 40, so rows 0 to 39 count as upper and rows 40 to 80 as
    // lower.
    int upper = 0, lower = 0;
    for (int y = 0; y < picture.GetHeight(); ++y)
        for (int x = 0; x < picture.GetWidth(); ++x)
            if (picture.GetRed(x, y) == 164 && picture.GetGreen(x, y) == 194 &&
                picture.GetBlue(x, y) == 222)
                ++(y < picture.GetHeight() / 2 ? upper : lower);
    return {upper, lower};
}

// Reads the whole file as bytes in 256-byte chunks; a file that can't be opened gives an empty
// string, just like an empty file.
std::string Contents(const std::string& path) {
    std::string text;
    if (FILE* f = std::fopen(path.c_str(), "rb")) {
        char buffer[256];
        std::size_t n = 0;
        while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0)
            text.append(buffer, n);
        std::fclose(f);
    }
    return text;
}

}  // namespace

// Between the fixed limits and what the layout needs there are sizes at which
// the graphs can't be drawn (500 x 81: no room for a plot under the margins
// and labels). Each size is either refused with the size message before
// anything is drawn or chosen, or gives a picture of both graphs; the window
// never changes.
TEST_F(StatsExportTest, SizesTheLayoutCantDrawAreRefusedAndTheWindowStaysAsItWas) {
    vlksgpTwoGraphsControl& control = frame_->Control();
    const WindowState before(control);
    // The window comparison only tells something if data were shown before the exports.
    ASSERT_EQ(before.loadState, kLoadShowingData);
    // 500 x 81 comes first, then heights 71 to 130 at width 500, then widths 101, 104 and so on up
    // to 200 (34 widths) at height 400, which makes 95 sizes.
    std::vector<wxSize> sizes{wxSize(500, 81)};
    for (int h = 71; h <= 130; ++h)
        sizes.emplace_back(500, h);
    for (int w = 101; w <= 200; w += 3)
        sizes.emplace_back(w, 400);
    int refused = 0, drawn = 0;
    for (const wxSize& size : sizes) {
        SCOPED_TRACE(testing::Message() << size.x << "x" << size.y);
        const std::string target = dir_.File("export.png");
        // An export left by an earlier round is removed, so the existence check sees only this
        // round's result.
        std::remove(target.c_str());
        modal().ClearRecords();
        modal().AnswerDialog(CustomSize(size.x, size.y));
        // Answers for all three possible windows are queued; whether the message or the file
        // answer is used depends on whether the size is refused.
        modal().AnswerMessage(wxOK);
        modal().AnswerFile(wxString::FromUTF8(target));
        guitest::ClickButton(control.Button(ids::kSaveImage));
        guitest::RunLoopFor(20);
        guitest::Flush();
        // Unused answers are dropped, so a leftover file or message answer can't be taken by the
        // next round.
        modal().ForgetAnswers();

        const auto& records = modal().Records();
        ASSERT_GE(records.size(), 2u);
        // The second record decides the case: a message means the size was refused, anything else
        // means the selector ran and a picture should exist.
        if (records[1].kind == guitest::ModalRecord::Kind::Message) {
            ++refused;
            EXPECT_EQ(records.size(), 2u) << "no file selector after the refusal";
            EXPECT_EQ(records[1].text, "The chosen size is too small to draw the graph!");
            EXPECT_EQ(records[1].caption, "Statistics Error");
            EXPECT_FALSE(wxFileName::Exists(wxString::FromUTF8(target)));
        } else {
            ++drawn;
            wxImage picture;
            ASSERT_TRUE(picture.LoadFile(wxString::FromUTF8(target), wxBITMAP_TYPE_PNG));
            EXPECT_EQ(picture.GetSize(), size);
            const auto [upperAxis, lowerAxis] = AxisPixels(picture);
            EXPECT_GT(upperAxis, 10) << "upper graph missing";
            EXPECT_GT(lowerAxis, 10) << "lower graph missing";
        }
        // The window snapshot must equal the one taken before the loop after every size, whether
        // it was refused or drawn.
        ExpectSameWindow(before, WindowState(control));
        // The loop stops at the first failing size instead of reporting the same fault for each of
        // the 95 sizes.
        if (::testing::Test::HasFailure())
            break;
    }
    // Both outcomes must occur, so the range spans the limit between refused and drawable sizes.
    EXPECT_GT(refused, 0);
    EXPECT_GT(drawn, 0);

    // The window still works as before: a resize lays it out anew.
    frame_->Frame().SetClientSize(frame_->Frame().GetClientSize() + wxSize(0, 40));
    guitest::RunLoopFor(50);
    guitest::Flush();
    EXPECT_EQ(frame_->Panel().GetLoadState(), kLoadShowingData);
    EXPECT_TRUE(control.Button(ids::kSaveImage)->IsEnabled());
}

// The save selector is told the extension, so a name typed without it is
// completed before the overwrite question: an existing graph.png is asked
// about, and only replaced on Yes.
TEST_F(StatsExportTest, SaveSelectorKnowsTheExtensionAndAsksAboutTheRealName) {
    const std::string existing = dir_.File("graph.png");
    {
        // A placeholder that is not a PNG, placed at the completed name; its text later shows
        // whether it was replaced.
        FILE* f = std::fopen(existing.c_str(), "w");
        ASSERT_NE(f, nullptr);
        std::fputs("an older picture", f);
        std::fclose(f);
    }
    const wxString typed = wxString::FromUTF8(dir_.File("graph"));
    const wxString real = typed + ".png";

    // No: the selector comes back where the user was; then cancelled.
    modal().AnswerDialog([](wxDialog&) { return static_cast<int>(wxID_OK); });
    modal().AnswerFile(typed);
    modal().AnswerMessage(wxNO);
    modal().AnswerFile(wxString());
    guitest::ClickButton(frame_->Control().Button(ids::kSaveImage));
    const auto& records = modal().Records();
    // Four records: the size dialog, the selector, the overwrite question and the selector shown
    // again.
    ASSERT_EQ(records.size(), 4u);
    const ui::FileRequest& asked = records[1].file;
    EXPECT_EQ(asked.defaultExtension, "png");
    EXPECT_EQ(asked.wildcard, "PNG Files (*.png)|*.png");
    // The suggested name is the loaded file's path with ".png" appended.
    EXPECT_EQ(asked.defaultFile, frame_->Panel().GetPath() + ".png");
    EXPECT_TRUE(asked.style & wxFD_SAVE);
    EXPECT_TRUE(asked.style & wxFD_OVERWRITE_PROMPT);
    EXPECT_EQ(records[2].kind, guitest::ModalRecord::Kind::Message);
    // The question quotes the completed name, not the name as typed.
    EXPECT_TRUE(records[2].text.Contains("\"" + real + "\"")) << records[2].text;
    EXPECT_TRUE(records[2].style & wxYES_NO);
    EXPECT_TRUE(records[2].style & wxNO_DEFAULT);
    EXPECT_EQ(records[3].kind, guitest::ModalRecord::Kind::File);
    // The selector shown again offers the bare file name inside the directory where it was chosen.
    EXPECT_EQ(records[3].file.defaultFile, "graph.png");
    EXPECT_EQ(records[3].file.defaultDir, wxString::FromUTF8(dir_.Path()));
    EXPECT_EQ(Contents(existing), "an older picture") << "replaced after No";

    // Yes: replaced.
    modal().ClearRecords();
    modal().AnswerDialog([](wxDialog&) { return static_cast<int>(wxID_OK); });
    modal().AnswerFile(typed);
    modal().AnswerMessage(wxYES);
    guitest::ClickButton(frame_->Control().Button(ids::kSaveImage));
    // Three records this time: the size dialog, the selector and the question answered Yes.
    EXPECT_EQ(modal().Records().size(), 3u);
    wxImage picture;
    ASSERT_TRUE(picture.LoadFile(real, wxBITMAP_TYPE_PNG));
    EXPECT_EQ(picture.GetSize(), frame_->Panel().GetClientSize());
    EXPECT_FALSE(wxFileName::Exists(typed)) << "nothing under the name as typed";
}

TEST_F(StatsExportTest, CancelledDialogWritesNothing) {
    modal().AnswerDialog([](wxDialog&) { return static_cast<int>(wxID_CANCEL); });
    guitest::ClickButton(frame_->Control().Button(ids::kSaveImage));
    // Only the size dialog was recorded, so Cancel shows no file selector.
    EXPECT_EQ(modal().Records().size(), 1u);
}

// Runs without the fixture; the dialog belongs to a temporary frame and is destroyed at the end of
// the inner scope, before that frame.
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
        // The width spin control has an upper limit of 2000.
        EXPECT_EQ(width->GetMax(), 2000);
        EXPECT_EQ(dialog.GetChosenSize(), wxSize(640, 480));

        // Changing a size selects the custom size.
        width->SetValue(800);
        // wxSpinCtrl::SetValue sends no event, so a spin event is built and processed by hand to
        // reach the dialog's handler.
        wxSpinEvent spin(wxEVT_SPINCTRL, ids::kPicSizeWidth);
        spin.SetEventObject(width);
        width->ProcessWindowEvent(spin);
        EXPECT_TRUE(custom->GetValue());
        EXPECT_TRUE(width->IsEnabled());
        EXPECT_EQ(dialog.GetChosenSize(), wxSize(800, 480));

        // wxRadioButton::SetValue sends no event either, so the radio event is sent by hand as
        // well.
        current->SetValue(true);
        wxCommandEvent radio(wxEVT_RADIOBUTTON, ids::kPicSizeUseCurrent);
        radio.SetEventObject(current);
        current->ProcessWindowEvent(radio);
        EXPECT_FALSE(width->IsEnabled());
        EXPECT_EQ(dialog.GetChosenSize(), wxSize(640, 480));
    }
    // A top-level window is destroyed through Destroy, not delete.
    frame->Destroy();
}
