// The file side of the statistics page: sources, files, history, opening a file
// by hand and the picture export.
#include <dlfcn.h>

#include <wx/bmpbuttn.h>
#include <wx/choice.h>
#include <wx/dcmemory.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/sizer.h>

#include "stats/graph_control.h"
#include "stats/pic_size_dialog.h"
#include "stats/two_graphs.h"
#include "ui/modal.h"
#include "ui/text.h"

namespace {

// A GTK combo box sizes itself to its widest entry and measures every entry
// again whenever one is added: filling it with a year of rotated file names
// would keep the GUI thread busy for a third of a second. Sized to the entry
// shown instead (the row stretches it anyway), it fills in a few milliseconds.
// The toolkit calls are looked up at run time: the toolkit is loaded already,
// and the program does not otherwise build against its headers.
void SizeChoiceToShownEntry(wxChoice* choice) {
    using GetChild = void* (*)(void*);
    using GetType = unsigned long (*)();
    using IsA = int (*)(void*, unsigned long);
    using SetFit = void (*)(void*, int);
    static const auto getChild =
        reinterpret_cast<GetChild>(::dlsym(RTLD_DEFAULT, "gtk_bin_get_child"));
    static const auto cellViewType =
        reinterpret_cast<GetType>(::dlsym(RTLD_DEFAULT, "gtk_cell_view_get_type"));
    static const auto isA =
        reinterpret_cast<IsA>(::dlsym(RTLD_DEFAULT, "g_type_check_instance_is_a"));
    static const auto setFit =
        reinterpret_cast<SetFit>(::dlsym(RTLD_DEFAULT, "gtk_cell_view_set_fit_model"));
    if (!getChild || !cellViewType || !isA || !setFit || !choice->GetHandle())
        return;
    void* child = getChild(choice->GetHandle());
    if (child && isA(child, cellViewType()))
        setFit(child, 0);
}

}  // namespace

bool vlksgpTwoGraphsControl::HistoryShown() const {
    return sourceChoice_->GetSelection() <= 0;
}

void vlksgpTwoGraphsControl::OnSourceSelected(wxCommandEvent&) {
    ListSource(true);
}

void vlksgpTwoGraphsControl::ListSource(bool loadFirst) {
    if (!graphPanel_)
        return;
    SizeChoiceToShownEntry(fileChoice_);
    std::vector<wxString> files;
    if (HistoryShown()) {
        fileCheck_.Stop();
        files = history_.Entries();
    } else {
        files = ListDirectory(sourceChoice_->GetStringSelection(), true);
    }
    fileChoice_->Clear();
    fileChoice_->Append(files);
    topRow_->Layout();
    if (!files.empty() && loadFirst) {
        fileChoice_->SetSelection(0);
        SelectFile();
    }
}

std::vector<wxString> vlksgpTwoGraphsControl::ListDirectory(const wxString& dir, bool checkLater) {
    std::vector<std::string> unchecked;
    std::vector<wxString> files;
    for (const std::string& name :
         ListStatisticsFilesLazily(graphPanel_->Source(), ToFsPath(dir), unchecked))
        files.push_back(FromFsPath(name));
    if (!checkLater)
        return files;
    fileCheck_.Stop();
    if (unchecked.empty())
        return files;
    // Started once the user's action is done, so that the decompressors do not
    // compete with the rest of it (loading the file, drawing).
    CallAfter([this, dir, unchecked = std::move(unchecked)]() mutable {
        if (!graphPanel_ || HistoryShown() || sourceChoice_->GetStringSelection() != dir ||
            fileCheck_.Running())
            return;
        fileCheck_.Start(RuleOf(graphPanel_->Source()), std::move(unchecked),
                         [this, dir] { OnFilesChecked(dir); });
    });
    return files;
}

// The listed files are all checked now: the invalid ones leave the list, the
// selection stays (also on a file that was picked by hand whatever its content).
void vlksgpTwoGraphsControl::OnFilesChecked(const wxString& dir) {
    if (!graphPanel_ || HistoryShown() || sourceChoice_->GetStringSelection() != dir)
        return;
    const wxString selected = fileChoice_->GetStringSelection();
    const std::vector<wxString> files = ListDirectory(dir, false);
    fileChoice_->Freeze();
    fileChoice_->Clear();
    fileChoice_->Append(files);
    if (!selected.empty()) {
        int entry = fileChoice_->FindString(selected, true);
        if (entry == wxNOT_FOUND)
            entry = fileChoice_->Append(selected);
        fileChoice_->SetSelection(entry);
    }
    fileChoice_->Thaw();
    topRow_->Layout();
}

void vlksgpTwoGraphsControl::OnFileSelected(wxCommandEvent&) {
    SelectFile();
}

void vlksgpTwoGraphsControl::SelectFile() {
    if (!graphPanel_ || fileChoice_->GetSelection() == wxNOT_FOUND)
        return;
    wxString path;
    if (HistoryShown()) {
        path = fileChoice_->GetStringSelection();
    } else {
        path = sourceChoice_->GetStringSelection();
        if (!path.EndsWith(wxFILE_SEP_PATH))
            path += wxFILE_SEP_PATH;
        path += fileChoice_->GetStringSelection();
    }
    AddToHistory(path);
    graphPanel_->SetFile(path);
    graphPanel_->Update();
    UpdateZoomButtons();
}

void vlksgpTwoGraphsControl::AddToHistory(const wxString& path) {
    history_.Add(path);
    if (HistoryShown()) {
        fileChoice_->Clear();
        for (const wxString& entry : history_.Entries())
            fileChoice_->Append(entry);
        fileChoice_->SetSelection(0);
    }
}

void vlksgpTwoGraphsControl::OnOpenFile(wxCommandEvent&) {
    if (!graphPanel_)
        return;
    const wxString kindName = graphPanel_->KindName();
    ui::FileRequest request;
    request.parent = this;
    request.message = wxString::Format(Tr("Select a %s file to be openend",
                                          "Wählen Sie eine %s Datei aus, die geöffnet werden soll"),
                                       kindName);
    request.wildcard = wxString::Format("%s %s|*", Tr("All", "Alle"), Tr("Files", "Dateien"));
    request.style = wxFD_OPEN;
    const wxString path = ui::ChooseFile(request);
    if (path.empty())
        return;
    if (!graphPanel_->IsValidStatisticsFile(path)) {
        const wxString question = wxString::Format(
            Tr("This file seems to be an invalid %s file. Do you really want to try to open it?",
               "Diese Datei scheint keine gültige %s Datei zu sein. Wollen Sie trotzdem versuchen "
               "sie zu öffnen?"),
            kindName);
        const int answer = ui::ShowMessage(this, question, Tr("Invalid File", "Ungültige Datei"),
                                           wxYES_NO | wxICON_QUESTION);
        if (answer != wxYES)
            return;
    }
    OpenPath(path);
}

void vlksgpTwoGraphsControl::OpenPath(const wxString& path) {
    if (!graphPanel_)
        return;
    const wxFileName name(path);
    wxString dir = name.GetVolume().empty() ? name.GetPath(wxPATH_GET_SEPARATOR)
                                            : name.GetVolume() + wxFileName::GetVolumeSeparator() +
                                                  name.GetPath(wxPATH_GET_SEPARATOR);
    const wxString file = name.GetFullName();
    int source = sourceChoice_->FindString(dir, true);
    if (source == wxNOT_FOUND)
        source = sourceChoice_->Append(dir);
    sourceChoice_->SetSelection(source);
    // As if the user had chosen the directory as source: it is listed and its
    // newest file is loaded (and enters the history); then the picked file.
    ListSource(true);
    int entry = fileChoice_->FindString(file, true);
    if (entry == wxNOT_FOUND)
        entry = fileChoice_->Append(file);
    fileChoice_->SetSelection(entry);
    SelectFile();
}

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
    if (chosen.x <= 100 || chosen.y <= 70) {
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
    request.style = wxFD_SAVE | wxFD_OVERWRITE_PROMPT;
    wxString target = ui::ChooseFile(request);
    if (target.empty())
        return;
    if (wxFileName(target).GetExt().empty())
        target += ".png";

    wxBitmap picture(chosen.x, chosen.y, 24);
    {
        wxMemoryDC dc(picture);
        // Laid out for the picture's size, then again for the window's.
        graphPanel_->InvalidateGraphs();
        graphPanel_->Draw(dc);
        graphPanel_->InvalidateGraphs();
    }
    picture.SaveFile(target, wxBITMAP_TYPE_PNG);
    graphPanel_->Redraw();
}
