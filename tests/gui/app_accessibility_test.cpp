// What a screen reader gets from the main window: image buttons carry no text,
// so their accessible names come from their tooltips, in the current language.
#include <wx/bmpbuttn.h>

#include "harness/frame_fixture.h"
#include "widgets/accessible_name.h"
#include "widgets/notebook_extended.h"
#include "window_ids.h"

using guitest::FrameTest;

namespace {

void CollectImageButtons(wxWindow* root, std::vector<wxBitmapButton*>& out) {
    if (auto* button = dynamic_cast<wxBitmapButton*>(root))
        out.push_back(button);
    for (wxWindow* child : root->GetChildren())
        CollectImageButtons(child, out);
}

// Every image button of the statistics page and the device page on display.
std::vector<wxBitmapButton*> VisibleImageButtons(vlkmonFrame& f) {
    std::vector<wxBitmapButton*> buttons;
    CollectImageButtons(f.StatisticsNotebook()->GetCurrentPage(), buttons);
    CollectImageButtons(f.DeviceNotebook()->GetCurrentPage(), buttons);
    return buttons;
}

// The demo boards with a long-wave receiver first: its status page has the
// sound button.
const char* const kLongWaveFirst = R"({"boards": [
    {"kind": "longwave", "name": "VT-LW31", "serial": "031000002255"}]})";

}  // namespace

TEST_F(FrameTest, ImageButtonsAreNamedByTheirTooltipInEveryLanguage) {
    vlkmonFrame& f = CreateFrame("en_US", kLongWaveFirst);
    ASSERT_EQ(f.DeviceNotebook()->GetCurrentPageId(), ids::kPageStatus);
    auto* sound = dynamic_cast<wxBitmapButton*>(f.FindWindow(ids::kSoundButton));
    ASSERT_NE(sound, nullptr);

    for (int languageItem : {0, ids::kMenuLanguageGerman, ids::kMenuLanguageUk}) {
        if (languageItem)
            guitest::SendMenuCommand(&f, languageItem);
        guitest::Flush();
        const std::vector<wxBitmapButton*> buttons = VisibleImageButtons(f);
        ASSERT_GE(buttons.size(), 2u);
        for (wxBitmapButton* button : buttons) {
            const wxString tip = button->GetToolTipText();
            EXPECT_FALSE(tip.empty()) << "image button " << button->GetId() << " has no tooltip";
            EXPECT_EQ(AccessibleName(button), tip) << "image button " << button->GetId();
        }
        EXPECT_EQ(AccessibleName(sound), sound->GetToolTipText());
    }
    EXPECT_TRUE(AccessibleName(sound).StartsWith("enable or disable"));
}
