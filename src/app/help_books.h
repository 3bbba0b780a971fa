// The help books: where they live and the HTML help controller that shows them.
// Owned by the application object; the controller is replaced as a whole on
// every language change.
#pragma once

#include <functional>
#include <memory>

#include <wx/string.h>

class wxWindow;
class wxHtmlHelpController;
class wxFileConfig;

// Help directory candidates, first existing directory wins: the system location,
// "help" next to the program, "help" two levels up from the program's directory,
// and finally "help" in the working directory (kept even when it does not exist).
wxString FindHelpDirectory(const wxString& programPath, const wxString& workingDirectory,
                           const std::function<bool(const wxString&)>& dirExists);

// Topic page for a window id, walking up the window tree: ids without a topic
// are answered by their nearest ancestor's topic, and with none by the start page.
// `parentIdOf` returns the id of the parent of the window carrying `id`, or
// nothing (std::nullopt-like: false) when there is no such window or no parent.
wxString HelpPageForId(int id, const std::function<bool(int id, int& parentId)>& parentIdOf);

// Topic page for a help request from `window`: its own topic, else the topic of
// its nearest ancestor (its parents in the window tree: ids repeat across the
// tree, so looking ancestors up by id can land on another window), else the
// start page.
wxString HelpPageForWindow(const wxWindow* window);

// The topic of an id from the fixed topic table, or an empty string.
wxString HelpTopicForId(int id);

// True for a help page name (".htm" or ".html", any case, anchor ignored).
bool IsHtmlPageName(const wxString& location);
// Makes every HTML window read .htm and .html pages as HTML, whatever the
// system's MIME database maps those extensions to. Safe to call repeatedly.
void RegisterHelpPageFilter();

extern const char* const kHelpStartPage;  // "html/vlkm23av.htm"

class HelpBooks {
  public:
    explicit HelpBooks(wxString helpDirectory);
    ~HelpBooks();

    const wxString& Directory() const { return directory_; }

    // Replaces the controller with a new one holding the book of the language
    // (German or English). A missing book leaves the controller without a book.
    void Load(wxWindow* parent, bool german);

    // Path of the book file that Load() tried to add, and whether it was added.
    const wxString& BookFile() const { return bookFile_; }
    bool BookLoaded() const { return bookLoaded_; }

    void DisplayPage(const wxString& page);
    void DisplayContents();

    wxHtmlHelpController* Controller() const { return controller_.get(); }

    // Tests record what would have been shown instead of opening the help window.
    void SetDisplayObserver(std::function<void(const wxString& page)> observer) {
        observer_ = std::move(observer);
    }

  private:
    void ReleaseController();

    wxString directory_;
    wxString bookFile_;
    bool bookLoaded_ = false;
    // Declared before the controller: the controller writes its window layout
    // back into it when it is destroyed.
    std::unique_ptr<wxFileConfig> layout_;
    std::unique_ptr<wxHtmlHelpController> controller_;
    std::function<void(const wxString&)> observer_;
};
