/*
 * Maps the names that windows ask for onto PNG files compiled into the program, and decodes them
 * into wxWidgets images, bitmap bundles and icon bundles. GetNamedImage looks the name up in
 * kNamedImages, adds "@2x" to the file name for scale 2, finds the bytes with FindEmbedded and
 * decodes them as PNG. GetNamedBitmap and SetNamedIcon call it once for each scale. Every call
 * decodes afresh; nothing is cached.
 */
#include "images.h"

#include <wx/icon.h>
#include <wx/mstream.h>
#include <wx/toplevel.h>

#include <cstring>
#include <string>

#include "embedded_images.h"

namespace {

// Lookup names as the windows use them, mapped to the drawn PNG. Several
// names share a picture: the icon is asked for under two relative paths.
struct NamedImage {
    const char* name;
    const char* fileName;
};

// Several names may point to one file. The search stops at the first matching name.
constexpr NamedImage kNamedImages[] = {
    {"../../vlklib/graphics/valtrenk_icon.xpm", "valtrenk_icon.png"},
    {"../graphics/valtrenk_icon.xpm", "valtrenk_icon.png"},
    {"../graphics/valtrenk_header.xpm", "valtrenk_header.png"},
    {kWatermarkImageName, "watermark.png"},
    {"../../vlklib/graphics/22/sound_off.png", "sound_off.png"},
    {"../../vlklib/graphics/22/sound_on.png", "sound_on.png"},
    {"../../vlklib/graphics/22/open.png", "open.png"},
    {"../../vlklib/graphics/16/clear.png", "clear.png"},
    {"../../vlklib/graphics/16/save.png", "save.png"},
    {"../../vlklib/graphics/16/up.png", "up.png"},
    {"../../vlklib/graphics/16/down.png", "down.png"},
    {"../../vlklib/graphics/16/leftarrow.png", "leftarrow.png"},
    {"../../vlklib/graphics/16/rightarrow.png", "rightarrow.png"},
    {"../../vlklib/graphics/16/fit-vertical.png", "fit-vertical.png"},
    {"../../vlklib/graphics/16/fit-horizontal.png", "fit-horizontal.png"},
    {"../../vlklib/graphics/16/zoom_out.png", "zoom_out.png"},
    {"../../vlklib/graphics/16/restore.png", "restore.png"},
    {"../../vlklib/graphics/16/fullscreen.png", "fullscreen.png"},
    {"../../vlklib/graphics/16/lock.png", "lock.png"},
    {"../../vlklib/graphics/16/unlock.png", "unlock.png"},
};

// Linear search by exact base name. It returns null when no embedded file has that name, for
// example a picture that has no @2x version.
const EmbeddedImage* FindEmbedded(const char* fileName) {
    for (std::size_t i = 0; i < kEmbeddedImageCount; ++i) {
        if (std::strcmp(kEmbeddedImages[i].fileName, fileName) == 0)
            return &kEmbeddedImages[i];
    }
    return nullptr;
}

}  // namespace

wxImage GetNamedImage(const wxString& name, int scale) {
    for (const NamedImage& entry : kNamedImages) {
        if (name != entry.name)
            continue;
        std::string fileName = entry.fileName;
        if (scale == 2)
            fileName.insert(fileName.size() - std::strlen(".png"), "@2x");
        else if (scale != 1)
            return wxImage();
        const EmbeddedImage* embedded = FindEmbedded(fileName.c_str());
        if (embedded == nullptr)
            return wxImage();
        // Every picture is a PNG; make sure it can be decoded even where the
        // caller has not registered the handlers (tests, early start-up).
        if (wxImage::FindHandler(wxBITMAP_TYPE_PNG) == nullptr) {
            wxImage::AddHandler(new wxPNGHandler);  // the handler list owns it
        }
        wxMemoryInputStream stream(embedded->data, embedded->size);
        wxImage image;
        if (!image.LoadFile(stream, wxBITMAP_TYPE_PNG))
            return wxImage();
        return image;
    }
    return wxImage();
}

// The double-size picture is optional: without it the bundle holds only the normal one. If the
// normal picture is missing, the bundle is empty even when a @2x file exists.
wxBitmapBundle GetNamedBitmap(const wxString& name) {
    const wxImage normal = GetNamedImage(name, 1);
    if (!normal.IsOk())
        return wxBitmapBundle();
    const wxImage doubled = GetNamedImage(name, 2);
    if (!doubled.IsOk())
        return wxBitmapBundle::FromBitmap(wxBitmap(normal));
    return wxBitmapBundle::FromBitmaps(wxBitmap(normal), wxBitmap(doubled));
}

// Whichever sizes decode go into the bundle. If neither decodes, the window keeps the icons it
// had.
void SetNamedIcon(wxTopLevelWindow& window, const wxString& name) {
    wxIconBundle icons;
    for (int scale : {1, 2}) {
        const wxImage image = GetNamedImage(name, scale);
        if (!image.IsOk())
            continue;
        wxIcon icon;
        icon.CopyFromBitmap(wxBitmap(image));
        icons.AddIcon(icon);
    }
    if (!icons.IsEmpty())
        window.SetIcons(icons);
}
