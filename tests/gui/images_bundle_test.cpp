// The toolkit picks a picture's representation by the screen's scale factor:
// at 2 it must get the picture drawn at twice the size, not a stretched one.
#include <gtest/gtest.h>
#include <wx/bitmap.h>
#include <wx/frame.h>

#include "harness/gui_test.h"
#include "images.h"

namespace {

// Compares red, green and blue only; alpha and masks are ignored.
bool SamePixels(const wxImage& a, const wxImage& b) {
    if (a.GetSize() != b.GetSize())
        return false;
    for (int y = 0; y < a.GetHeight(); ++y) {
        for (int x = 0; x < a.GetWidth(); ++x) {
            if (a.GetRed(x, y) != b.GetRed(x, y) || a.GetGreen(x, y) != b.GetGreen(x, y) ||
                a.GetBlue(x, y) != b.GetBlue(x, y))
                return false;
        }
    }
    return true;
}

class ImageBundleTest : public guitest::GuiTest {};

TEST_F(ImageBundleTest, BundlesHandOutTheDrawingMadeForTheScale) {
    // Two PNG pictures and one XPM, so both file kinds go through the bundle.
    for (const char* name :
         {"../../vlklib/graphics/16/lock.png", "../../vlklib/graphics/22/sound_on.png",
          "../graphics/valtrenk_header.xpm"}) {
        SCOPED_TRACE(name);
        const wxBitmapBundle bundle = GetNamedBitmap(name);
        ASSERT_TRUE(bundle.IsOk());
        const wxImage normal = GetNamedImage(name, 1);
        const wxImage doubled = GetNamedImage(name, 2);
        // The bundle's default size is that of the scale-1 drawing.
        EXPECT_EQ(bundle.GetDefaultSize(), normal.GetSize());
        EXPECT_TRUE(SamePixels(bundle.GetBitmap(normal.GetSize()).ConvertToImage(), normal));
        // Asking for the doubled size must give the scale-2 drawing pixel for pixel, not the
        // normal one rescaled.
        EXPECT_TRUE(SamePixels(bundle.GetBitmap(doubled.GetSize()).ConvertToImage(), doubled));
    }
    // An unknown name yields an invalid bundle rather than an error.
    EXPECT_FALSE(GetNamedBitmap("no such picture").IsOk());
}

TEST_F(ImageBundleTest, WindowIconComesInBothSizes) {
    auto* frame = new wxFrame(nullptr, wxID_ANY, "icon");
    SetNamedIcon(*frame, "../graphics/valtrenk_icon.xpm");
    const wxIconBundle& icons = frame->GetIcons();
    // Exactly two icons, in index order 48 and then 96 wide.
    ASSERT_EQ(icons.GetIconCount(), 2u);
    EXPECT_EQ(icons.GetIconByIndex(0).GetWidth(), 48);
    EXPECT_EQ(icons.GetIconByIndex(1).GetWidth(), 96);
    // Destroy on a top-level window defers deletion to idle time; Flush lets it happen before the
    // next test.
    frame->Destroy();
    guitest::Flush();
}

}  // namespace
