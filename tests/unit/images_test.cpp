/*
 * Checks GetNamedImage, which maps a path-like name to a built-in picture. Each known name must
 * give a decodable image of its listed size that is not one flat colour. Each must also have its
 * own drawing at scale 2, while unknown or slightly wrong names give an invalid image. The suite
 * registers the PNG decoder once before its tests and removes every image handler after them.
 */
#include <gtest/gtest.h>
#include <wx/image.h>

#include <cstring>

#include "images.h"

namespace {

// One lookup name and the pixel size the returned image must have.
struct ExpectedImage {
    const char* name;
    int width;
    int height;
};

// Every name a window asks for, with the size that window's layout expects.
const ExpectedImage kExpected[] = {
    {"../../vlklib/graphics/valtrenk_icon.xpm", 48, 48},
    {"../graphics/valtrenk_icon.xpm", 48, 48},
    {"../graphics/valtrenk_header.xpm", 400, 72},
    {kWatermarkImageName, 204, 55},
    {"../../vlklib/graphics/22/sound_off.png", 22, 22},
    {"../../vlklib/graphics/22/sound_on.png", 22, 22},
    {"../../vlklib/graphics/22/open.png", 22, 22},
    {"../../vlklib/graphics/16/clear.png", 16, 16},
    {"../../vlklib/graphics/16/save.png", 16, 16},
    {"../../vlklib/graphics/16/up.png", 16, 16},
    {"../../vlklib/graphics/16/down.png", 16, 16},
    {"../../vlklib/graphics/16/leftarrow.png", 16, 16},
    {"../../vlklib/graphics/16/rightarrow.png", 16, 16},
    {"../../vlklib/graphics/16/fit-vertical.png", 16, 16},
    {"../../vlklib/graphics/16/fit-horizontal.png", 16, 16},
    {"../../vlklib/graphics/16/zoom_out.png", 16, 16},
    {"../../vlklib/graphics/16/restore.png", 16, 16},
    {"../../vlklib/graphics/16/fullscreen.png", 16, 16},
    {"../../vlklib/graphics/16/lock.png", 16, 16},
    {"../../vlklib/graphics/16/unlock.png", 16, 16},
};

class NamedImages : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        // Adding the handler only when none is registered keeps a single PNG handler even if
        // another suite in the same process already added one.
        if (wxImage::FindHandler(wxBITMAP_TYPE_PNG) == nullptr) {
            wxImage::AddHandler(new wxPNGHandler);
        }
    }
    // No GUI library start-up here, so nobody else removes the handlers.
    static void TearDownTestSuite() { wxImage::CleanUpHandlers(); }
};

TEST_F(NamedImages, KnownNamesGiveImagesOfTheExpectedSize) {
    for (const ExpectedImage& e : kExpected) {
        // Each failure message then names the picture being checked.
        SCOPED_TRACE(e.name);
        const wxImage image = GetNamedImage(e.name);
        ASSERT_TRUE(image.IsOk());
        EXPECT_EQ(image.GetWidth(), e.width);
        EXPECT_EQ(image.GetHeight(), e.height);
    }
}

TEST_F(NamedImages, PicturesAreNotBlank) {
    // A picture that decodes but is all one colour would be a broken drawing.
    for (const ExpectedImage& e : kExpected) {
        SCOPED_TRACE(e.name);
        const wxImage image = GetNamedImage(e.name);
        ASSERT_TRUE(image.IsOk());
        const unsigned char* rgb = image.GetData();
        const unsigned char* alpha = image.GetAlpha();
        bool varies = false;
        const int pixels = image.GetWidth() * image.GetHeight();
        // Compares every pixel with the first: RGB always, alpha only when the image has an alpha
        // channel. The first difference ends the loop, and a one-pixel image can never vary, so it
        // fails.
        for (int i = 1; i < pixels && !varies; ++i) {
            varies =
                std::memcmp(rgb, rgb + 3 * i, 3) != 0 || (alpha != nullptr && alpha[i] != alpha[0]);
        }
        EXPECT_TRUE(varies);
    }
}

// Screens with a scale factor of 2 get pictures drawn at that size: twice the
// pixels each way and more detail than the normal picture blown up.
TEST_F(NamedImages, EveryPictureHasADoubleSizeDrawing) {
    for (const ExpectedImage& e : kExpected) {
        SCOPED_TRACE(e.name);
        // Scale 2 asks for the separate double-size drawing, which must be exactly twice the
        // listed width and height.
        const wxImage doubled = GetNamedImage(e.name, 2);
        ASSERT_TRUE(doubled.IsOk());
        EXPECT_EQ(doubled.GetWidth(), 2 * e.width);
        EXPECT_EQ(doubled.GetHeight(), 2 * e.height);
        // Nearest-neighbour scaling copies each small pixel into a 2x2 block, so a doubled image
        // that is only the small one enlarged would differ from this nowhere.
        const wxImage stretched =
            GetNamedImage(e.name).Scale(2 * e.width, 2 * e.height, wxIMAGE_QUALITY_NEAREST);
        int differing = 0;
        for (int y = 0; y < doubled.GetHeight(); ++y) {
            for (int x = 0; x < doubled.GetWidth(); ++x) {
                const bool same = doubled.GetRed(x, y) == stretched.GetRed(x, y) &&
                                  doubled.GetGreen(x, y) == stretched.GetGreen(x, y) &&
                                  doubled.GetBlue(x, y) == stretched.GetBlue(x, y);
                differing += same ? 0 : 1;
            }
        }
        // Requiring more differing pixels than one row holds lets a few stray pixels pass as a
        // plain stretch, while a real redraw clears it easily.
        EXPECT_GT(differing, doubled.GetWidth()) << "looks like the small picture stretched";
    }
    // No drawing exists for scale 3, so that lookup gives an invalid image.
    EXPECT_FALSE(GetNamedImage(kExpected[0].name, 3).IsOk());
}

TEST_F(NamedImages, UnknownOrNearMissNamesGiveAnEmptyImage) {
    // Covers an empty name, a bare file name, the right picture under the wrong size directory,
    // different letter case and a trailing space. Each must miss, so lookup matches the whole name
    // exactly.
    const char* const unknown[] = {
        "",
        "valtrenk_icon.xpm",
        "../../vlklib/graphics/16/sound_on.png",  // right picture, wrong size directory
        "../../vlklib/graphics/16/SAVE.png",
        "../../vlklib/graphics/16/save.png ",
    };
    for (const char* name : unknown) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(GetNamedImage(name).IsOk());
    }
}

}  // namespace
