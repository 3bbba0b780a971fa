#include "app/help_books.h"

#include <algorithm>

#include <wx/display.h>
#include <wx/filename.h>
#include <wx/fileconf.h>
#include <wx/filesys.h>
#include <wx/sstream.h>
#include <wx/frame.h>
#include <wx/html/helpctrl.h>
#include <wx/weakref.h>
#include <wx/html/helpfrm.h>
#include <wx/html/helpwnd.h>
#include <wx/html/htmlfilt.h>
#include <wx/html/htmlpars.h>
#include <wx/html/htmlwin.h>
#include <wx/stream.h>
#include <wx/window.h>

const char* const kHelpStartPage = "html/vlkm23av.htm";

namespace {

struct HelpTopic {
    int id;
    const char* topic;
};

// Search order matters: the first match wins (two pages share a topic).
const HelpTopic kHelpTopics[] = {
    {10000, "vlkm23av"}, {10002, "vlkm5p0j"}, {10003, "vlkm5pm8"}, {10004, "vlkm673b"},
    {10008, "vlkm6c83"}, {10010, "vlkm9z8l"}, {10011, "vlkm9ovb"}, {10024, "vlkm1418"},
    {10025, "vlkm9yr8"}, {10026, "vlkm4e5w"}, {10027, "vlkm4yus"}, {10028, "vlkm5g37"},
    {10029, "vlkm3jqs"}, {10030, "vlkm7v1i"}, {10032, "vlkm5qw3"}, {10033, "vlkm4qk3"},
    {10034, "vlkm0tut"}, {10035, "vlkm76wi"}, {10036, "vlkm7mwg"}, {10040, "vlkm1mb8"},
    {10047, "vlkm5kfo"}, {10066, "vlkm8vxw"}, {10079, "vlkm2ox8"}, {10080, "vlkm0mno"},
    {10149, "vlkm3p9w"}, {10087, "vlkm325w"}, {10112, "vlkm325w"}, {10120, "vlkm6bhw"},
    {10131, "vlkm44l0"}, {10228, "vlkm7u7o"}, {10155, "vlkm1z5g"}, {10172, "vlkm8yic"},
    {10206, "vlkm2x10"}, {10222, "vlkm62ic"}, {10232, "vlkm7kms"}, {10246, "vlkm49is"},
    {0, nullptr},
};

// The HTML window picks how to show a file by its MIME type, and that comes
// from the system's MIME database: Debian lists "*.htm" under
// application/xhtml+xml as well, which the window shows as plain source text.
// The help books are HTML whatever the database says, so every page whose
// name ends in .htm or .html is read as HTML here, before the MIME-based
// filters get a say. The page's own charset (the books are UTF-8) decides how
// its bytes are decoded.
class HelpPageFilter : public wxHtmlFilter {
  public:
    bool CanRead(const wxFSFile& file) const override { return IsHtmlPageName(file.GetLocation()); }

    wxString ReadFile(const wxFSFile& file) const override {
        wxInputStream* stream = file.GetStream();
        if (!stream)
            return wxString();
        wxMemoryBuffer bytes;
        char chunk[4096];
        while (stream->CanRead()) {
            stream->Read(chunk, sizeof chunk);
            const size_t got = stream->LastRead();
            if (got == 0)
                break;
            bytes.AppendData(chunk, got);
        }
        const char* data = static_cast<const char*>(bytes.GetData());
        const size_t size = bytes.GetDataLen();
        // The charset declaration is plain ASCII, so a Latin-1 view finds it.
        const wxString charset =
            wxHtmlParser::ExtractCharsetInformation(wxString(data, wxConvISO8859_1, size));
        if (!charset.empty()) {
            wxCSConv conv(charset);
            if (conv.IsOk()) {
                const wxString text(data, conv, size);
                if (!text.empty() || size == 0)
                    return text;
            }
        }
        // Without a usable declaration: UTF-8 when the bytes are valid UTF-8,
        // else Latin-1, which every byte sequence is.
        const wxString utf8 = wxString::FromUTF8(data, size);
        if (!utf8.empty() || size == 0)
            return utf8;
        return wxString(data, wxConvISO8859_1, size);
    }
};

// Sizes the help window so that a page can be read beside the contents:
// about 960 x 720, but never beyond the screen the program runs on.
wxSize HelpWindowSize(wxWindow* parent) {
    wxSize size(960, 720);
    const int display = parent ? wxDisplay::GetFromWindow(parent) : wxNOT_FOUND;
    const wxRect area = wxDisplay(display == wxNOT_FOUND ? 0u : unsigned(display)).GetClientArea();
    if (area.width > 0 && area.height > 0) {
        size.x = std::min(size.x, area.width * 9 / 10);
        size.y = std::min(size.y, area.height * 9 / 10);
    }
    return size;
}

// The controller builds its window at the configured size but leaves the
// inner panes at their creation size of 20 x 20 until the first size event;
// the toolkit then allocates the page pane's scroll bars a negative length
// (criticals on standard error). Laying the new window out over its real size
// at once gives every pane its place before anything is allocated.
class LaidOutHelpController : public wxHtmlHelpController {
  public:
    using wxHtmlHelpController::wxHtmlHelpController;

    // The help window is a child of the main window and goes with it, without
    // the close that would tell its controller; the controller then still
    // points at the destroyed window and would touch it when it is deleted
    // (to store the window's layout, to destroy the window again). It is told
    // here, by the window's weak reference, before any of that.
    void ForgetWindowIfDestroyed() {
        if (m_helpFrame && !frame_) {
            m_helpWindow = nullptr;
            m_helpFrame = nullptr;
        }
    }

  protected:
    wxHtmlHelpFrame* CreateHelpFrame(wxHtmlHelpData* data) override {
        wxHtmlHelpFrame* frame = wxHtmlHelpController::CreateHelpFrame(data);
        frame_ = frame;
        LayOut(frame);
        return frame;
    }

  private:
    wxWeakRef<wxHtmlHelpFrame> frame_;

    static void LayOut(wxWindow* window) {
        window->Layout();
        for (wxWindow* child : window->GetChildren())
            LayOut(child);
    }
};

}  // namespace

bool IsHtmlPageName(const wxString& location) {
    // "book.zip#zip:html/page.htm#anchor": a '#' followed by a protocol leads
    // into an archive; any other '#' starts an anchor.
    wxString name = location;
    const int hash = name.Find('#', true);
    if (hash != wxNOT_FOUND && !name.Mid(hash + 1).Contains(":"))
        name.Truncate(hash);
    name.MakeLower();
    return name.EndsWith(".htm") || name.EndsWith(".html");
}

void RegisterHelpPageFilter() {
    static bool registered = false;
    if (registered)
        return;
    // The HTML window owns its filters and deletes them at library shutdown.
    wxHtmlWindow::AddFilter(new HelpPageFilter);
    registered = true;
}

wxString HelpTopicForId(int id) {
    for (const HelpTopic* t = kHelpTopics; t->id != 0; ++t) {
        if (t->id == id)
            return t->topic;
    }
    return wxString();
}

wxString HelpPageForId(int id, const std::function<bool(int, int&)>& parentIdOf) {
    // A window tree is finite, but ids are not unique across hierarchies; bound
    // the walk so a cycle of repeated ids can never hang the help request.
    for (int depth = 0; depth < 256; ++depth) {
        const wxString topic = HelpTopicForId(id);
        if (!topic.empty())
            return wxString::Format("html/%s.html", topic);
        int parentId = 0;
        if (!parentIdOf(id, parentId))
            break;
        id = parentId;
    }
    return kHelpStartPage;
}

wxString HelpPageForWindow(const wxWindow* window) {
    for (; window; window = window->GetParent()) {
        const wxString topic = HelpTopicForId(window->GetId());
        if (!topic.empty())
            return wxString::Format("html/%s.html", topic);
    }
    return kHelpStartPage;
}

wxString FindHelpDirectory(const wxString& programPath, const wxString& workingDirectory,
                           const std::function<bool(const wxString&)>& dirExists) {
    const wxString system = "/usr/share/vlkmon/help/";
    if (dirExists(system))
        return system;

    wxFileName program(programPath);
    program.MakeAbsolute(workingDirectory);
    wxFileName nextToProgram = wxFileName::DirName(program.GetPath());
    nextToProgram.AppendDir("help");
    if (dirExists(nextToProgram.GetPath()))
        return nextToProgram.GetPathWithSep();

    // ".../bin/help" with its last two components removed, then "help" again.
    wxFileName twoUp = nextToProgram;
    if (twoUp.GetDirCount() >= 2) {
        twoUp.RemoveLastDir();
        twoUp.RemoveLastDir();
        twoUp.AppendDir("help");
        if (dirExists(twoUp.GetPath()))
            return twoUp.GetPathWithSep();
    }

    wxFileName inWorkingDir = wxFileName::DirName(workingDirectory);
    inWorkingDir.AppendDir("help");
    return inWorkingDir.GetPathWithSep();
}

HelpBooks::HelpBooks(wxString helpDirectory) : directory_(std::move(helpDirectory)) {}

HelpBooks::~HelpBooks() {
    ReleaseController();
}

void HelpBooks::ReleaseController() {
    if (!controller_)
        return;
    static_cast<LaidOutHelpController&>(*controller_).ForgetWindowIfDestroyed();
    // Deleting the controller only schedules its window's destruction; the
    // window, destroyed later, tells its controller that it is gone. Cut that
    // link first, or the window writes into a controller that no longer exists
    // (and, if the next controller took over its memory, leaves that one
    // believing it has no window).
    if (wxHtmlHelpWindow* window = controller_->GetHelpWindow())
        window->SetController(nullptr);
    if (wxHtmlHelpFrame* frame = controller_->GetFrame())
        frame->SetController(nullptr);
    controller_.reset();
}

void HelpBooks::Load(wxWindow* parent, bool german) {
    wxFileName book = wxFileName::DirName(directory_);
    book.AppendDir(german ? "de" : "en");
    book.SetFullName("vlkmon.zip");
    bookFile_ = book.GetFullPath();

    RegisterHelpPageFilter();
    ReleaseController();
    if (!layout_) {
        // The controller builds its window from these settings: at a size a
        // page can be read at from the first moment (a window created small and
        // enlarged afterwards makes the toolkit allocate its scroll bars below
        // their minimum). The settings live in memory only; what the user
        // changes in the window carries over to the next book of this session.
        wxStringInputStream none(wxEmptyString);
        layout_ = std::make_unique<wxFileConfig>(none);
        const wxSize size = HelpWindowSize(parent);
        layout_->Write("/help/hcW", size.x);
        layout_->Write("/help/hcH", size.y);
        layout_->Write("/help/hcSashPos", size.x * 3 / 10);
    }
    controller_ = std::make_unique<LaidOutHelpController>(
        wxHF_TOOLBAR | wxHF_CONTENTS | wxHF_INDEX | wxHF_SEARCH | wxHF_BOOKMARKS | wxHF_PRINT |
            wxHF_MERGE_BOOKS,
        parent);
    controller_->UseConfig(layout_.get(), "/help");
    bookLoaded_ = book.FileExists() && controller_->AddBook(book, false);
}

void HelpBooks::DisplayPage(const wxString& page) {
    if (observer_) {
        observer_(page);
        return;
    }
    if (!controller_)
        return;
    static_cast<LaidOutHelpController&>(*controller_).ForgetWindowIfDestroyed();
    controller_->Display(page);
}

void HelpBooks::DisplayContents() {
    if (observer_) {
        observer_(wxString());
        return;
    }
    if (!controller_)
        return;
    static_cast<LaidOutHelpController&>(*controller_).ForgetWindowIfDestroyed();
    controller_->DisplayContents();
}
