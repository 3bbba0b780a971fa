// The picture export of the statistics page: size, file name, PNG.
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/filedlg.h>

#include "stats/graph_control.h"
#include "stats/pic_size_dialog.h"
#include "stats/two_graphs.h"
#include "ui/modal.h"
#include "ui/text.h"

void vlksgpTwoGraphsControl::OnSaveImage(wxCommandEvent&) {
    if (!graphPanel_)
        return;
    vlksgpSetPicSizeDialog dialog(this, statsids::kPicSizeDialog, "vlkmonSetPicSizeDialog",
                                  wxDefaultPosition, wxDefaultSize,
                                  wxCAPTION | wxSYSTEM_MENU | wxRESIZE_BORDER | wxTAB_TRAVERSAL);
    const wxSize current = graphPanel_->GetClientSize();
    dialog.SetCurrentSize(current.x, current.y);
    if (ui::ShowDialog(dialog) != wxID_OK)
        return;
    const wxSize chosen = dialog.GetChosenSize();
    // Beyond the fixed limits, a size is refused when the graphs can't be laid
    // out in it (the labels and margins need room too): a picture of "Invalid
    // Data!" helps nobody.
    const bool tooSmall = chosen.x <= 100 || chosen.y <= 70 ||
                          (graphPanel_->IsDataValid() && !graphPanel_->FitsInPicture(chosen));
    if (tooSmall) {
        ui::ShowMessage(this,
                        Tr("The chosen size is too small to draw the graph!",
                           "Die gewählte Größe ist zu klein, um den Graphen darzustellen!"),
                        Tr("Statistics Error", "Statistics Fehler"), wxOK | wxICON_ERROR);
        return;
    }
    ui::FileRequest request;
    request.parent = this;
    request.message = Tr("Choose a file name", "Wählen Sie einen Dateinamen aus");
    request.defaultFile = graphPanel_->GetPath() + ".png";
    request.wildcard = wxString::Format("PNG %s (*.png)|*.png", Tr("Files", "Dateien"));
    request.defaultExtension = "png";
    request.style = wxFD_SAVE | wxFD_OVERWRITE_PROMPT;
    const wxString target = ui::ChooseFile(request);
    if (target.empty())
        return;

    wxBitmap picture(chosen.x, chosen.y, 24);
    {
        wxMemoryDC dc(picture);
        graphPanel_->DrawPicture(dc);
    }
    picture.SaveFile(target, wxBITMAP_TYPE_PNG);
}
