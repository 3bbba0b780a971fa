#include "app/vlkmon_app.h"

#include <unistd.h>

#include <wx/filename.h>
#include <wx/filesys.h>
#include <wx/fs_arc.h>
#include <wx/image.h>
#include <wx/intl.h>

#include "app/help_books.h"
#include "app/main_frame.h"
#include "app/runs_as_root.h"

vlkmonApp::vlkmonApp() = default;
vlkmonApp::~vlkmonApp() = default;

bool vlkmonApp::OnInit() {
    wxImage::AddHandler(new wxXPMHandler);
    wxImage::AddHandler(new wxPNGHandler);
    wxImage::AddHandler(new wxJPEGHandler);
    wxImage::AddHandler(new wxGIFHandler);
    wxFileSystem::AddHandler(new wxArchiveFSHandler);

    SetRunsAsRoot(getuid() == 0);

    const wxString programPath = argc > 0 ? wxString(argv[0]) : wxString();
    help_ = std::make_unique<HelpBooks>(FindHelpDirectory(
        programPath, wxGetCwd(), [](const wxString& dir) { return wxFileName::DirExists(dir); }));

    const int language = wxLocale::GetSystemLanguage();
    const wxString locale = language == wxLANGUAGE_UNKNOWN || language == wxLANGUAGE_DEFAULT
                                ? wxString()
                                : wxLocale::GetLanguageCanonicalName(language);
    auto* frame = new vlkmonFrame(*help_, locale);
    frame->Show();
    return true;
}

int vlkmonApp::OnExit() {
    help_.reset();
    return wxApp::OnExit();
}
