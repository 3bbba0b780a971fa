// The log files of the capture events and the raw IRIG page. Lines go to the
// file the user chose, or, until one is chosen, to a temporary file of our
// own; choosing a file later moves what was collected there and goes on
// appending. No widgets here: the pages ask for the file with the modal seam
// and hand the path over.
#pragma once

#include <functional>
#include <string>

#include <wx/string.h>

// A log's paths as the close sequence of the main window sees them: whether
// logging is on, the temporary file in use and the chosen file. The page that
// writes the log keeps them up to date; `save` lets the user choose a file.
struct PendingLog {
    bool enabled = false;
    wxString tempFile;
    wxString logFile;
    std::function<void()> save;
};

class EventLog {
  public:
    // `tempPrefix` starts the temporary file's name ("vlkmon-capture").
    explicit EventLog(std::string tempPrefix);
    ~EventLog();
    EventLog(const EventLog&) = delete;
    EventLog& operator=(const EventLog&) = delete;

    // Keeps the paths in `record` (the main window's) instead of in the log
    // itself; what the log held so far moves there.
    void Attach(PendingLog* record);

    bool Logging() const { return paths_->enabled; }
    void SetLogging(bool on) { paths_->enabled = on; }
    const wxString& ChosenPath() const { return paths_->logFile; }
    const wxString& TempPath() const { return paths_->tempFile; }
    bool HasTempFile() const;
    bool TruncatePending() const { return truncate_; }

    // The file the next line goes to: the chosen file, else the temporary
    // file, else a new temporary file (which makes the next open truncate).
    // Empty when no temporary file could be created.
    wxString Target();
    // Takes the truncate flag: true once after a new file was chosen or created.
    bool TakeTruncate();

    // Writes `text` to the target, truncating it first when the flag asks for
    // it; a file started that way begins with `header`. False when the file
    // could not be opened or written: the text is then missing from the log,
    // the file keeps only whole lines (a write cut short by a full disk is
    // taken back), and the failure handler hears of it once, until a write
    // succeeds again.
    bool Write(const std::string& text, const std::string& header = std::string());

    // Called with the message for the user when writing starts to fail.
    void SetFailureHandler(std::function<void(const wxString& message)> handler) {
        onFailure_ = std::move(handler);
    }
    bool Failing() const { return failing_; }

    enum class Choice { Chosen, NoWriteAccess, CopyFailed };
    // Makes `path` the chosen file. A temporary log is copied over it and
    // removed, and later lines are appended after the copy. On NoWriteAccess
    // and CopyFailed nothing changes and the temporary file is kept.
    Choice Choose(const wxString& path);

    // Removes the temporary file, if any (at exit).
    void RemoveTempFile();

    // Whether the close sequence asks to save: logging on, a temporary file
    // holds lines and no file was chosen.
    bool NeedsSaveQuestion() const;

    // Whether the user may write `path`: an existing file must be writable, a
    // new one must be creatable (it is not left behind).
    static bool CanWrite(const wxString& path);
    // Appends (or, with `truncate`, replaces) the file's content. False (with
    // errno set) when the file could not be opened or written completely; what
    // was written of an incomplete write is taken back. `create` makes a
    // missing file; the temporary file is only ever made by mkstemp, so a
    // vanished one is never made again under its known name, and a link put
    // in its place is not followed.
    static bool WriteFile(const wxString& path, const std::string& text, bool truncate,
                          bool create = true);

  private:
    std::string prefix_;
    PendingLog own_;
    PendingLog* paths_ = &own_;
    bool truncate_ = true;
    bool failing_ = false;
    std::function<void(const wxString&)> onFailure_;
};

// The message shown when lines cannot be written to `path` (errno `error`).
wxString LogWriteFailedText(const wxString& path, int error);

// The log tooltips of both pages: the log check box's and the log file
// button's, in the current language.
struct LogTooltips {
    wxString checkBox;
    wxString button;
};
LogTooltips LogTooltipTexts(const EventLog& log);

class wxWindow;
// The log file choice of both pages: the file selector for saving (starting at
// the chosen file), the write-access check with its error box, then
// EventLog::Choose. False when the user cancelled or nothing changed.
bool RunLogFileChoice(wxWindow* parent, EventLog& log);
