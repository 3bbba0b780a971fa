// The file side of the statistics page: sources, files, history, opening a file
// by hand.
#include <wx/bmpbuttn.h>
#include <wx/choice.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/sizer.h>

#include "stats/graph_control.h"
#include "stats/two_graphs.h"
#include "ui/modal.h"
#include "ui/text.h"

bool vlksgpTwoGraphsControl::HistoryShown() const {
    return sourceChoice_->GetSelection() <= 0;
}

void vlksgpTwoGraphsControl::OnSourceSelected(wxCommandEvent&) {
    ListSource(true);
}

void vlksgpTwoGraphsControl::ListSource(bool loadFirst) {
    if (!graphPanel_)
        return;
    std::vector<wxString> files;
    if (HistoryShown())
        files = history_.Entries();
    else
        files = graphPanel_->ListStatisticsFiles(sourceChoice_->GetStringSelection());
    fileChoice_->Clear();
    for (const wxString& f : files)
        fileChoice_->Append(f);
    topRow_->Layout();
    if (!files.empty() && loadFirst) {
        fileChoice_->SetSelection(0);
        SelectFile();
    }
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
    // List the directory without loading its newest file: only the file the user
    // picked is loaded and enters the history.
    ListSource(false);
    int entry = fileChoice_->FindString(file, true);
    if (entry == wxNOT_FOUND)
        entry = fileChoice_->Append(file);
    fileChoice_->SetSelection(entry);
    SelectFile();
}
