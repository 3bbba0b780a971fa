#include "app/help_books.h"

#include <wx/filename.h>
#include <wx/html/helpctrl.h>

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

}  // namespace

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

HelpBooks::~HelpBooks() = default;

void HelpBooks::Load(wxWindow* parent, bool german) {
    wxFileName book = wxFileName::DirName(directory_);
    book.AppendDir(german ? "de" : "en");
    book.SetFullName("vlkmon.zip");
    bookFile_ = book.GetFullPath();

    controller_.reset();
    controller_ = std::make_unique<wxHtmlHelpController>(wxHF_TOOLBAR | wxHF_CONTENTS | wxHF_INDEX |
                                                             wxHF_SEARCH | wxHF_BOOKMARKS |
                                                             wxHF_PRINT | wxHF_MERGE_BOOKS,
                                                         parent);
    bookLoaded_ = book.FileExists() && controller_->AddBook(book, false);
}

void HelpBooks::DisplayPage(const wxString& page) {
    if (observer_) {
        observer_(page);
        return;
    }
    if (controller_)
        controller_->Display(page);
}

void HelpBooks::DisplayContents() {
    if (observer_) {
        observer_(wxString());
        return;
    }
    if (controller_)
        controller_->DisplayContents();
}
