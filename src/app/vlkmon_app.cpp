#include "app/vlkmon_app.h"

#include <unistd.h>

#include <wx/filename.h>
#include <wx/filesys.h>
#include <wx/fs_arc.h>
#include <wx/image.h>
#include <wx/intl.h>
#include <wx/utils.h>

#include "app/help_books.h"
#include "app/main_frame.h"
#include "app/quit_signals.h"
#include "device/runs_as_root.h"

namespace {

// The system language as the user set it. The environment is read directly:
// the toolkit's own query answers "unknown" when the locale named there is not
// installed, and the start language must not depend on that.
wxString SystemLocaleName() {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        wxString value;
        if (wxGetEnv(variable, &value) && !value.empty())
            return value;
    }
    const int language = wxLocale::GetSystemLanguage();
    if (language == wxLANGUAGE_UNKNOWN || language == wxLANGUAGE_DEFAULT)
        return wxString();
    return wxLocale::GetLanguageCanonicalName(language);
}

}  // namespace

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

    auto* frame = new vlkmonFrame(*help_, SystemLocaleName());
    frame->Show();
    InstallQuitSignals([] {
        if (auto* main = dynamic_cast<vlkmonFrame*>(wxTheApp->GetTopWindow()))
            main->CloseOnSignal();
    });
    return true;
}

int vlkmonApp::OnExit() {
    help_.reset();
    return wxApp::OnExit();
}
