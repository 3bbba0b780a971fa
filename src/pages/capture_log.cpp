/*
 * Writes capture event lines to a log file: the file the user chose, or else a temporary file of
 * our own made by mkstemps, whose lines move into the chosen file when one is picked later.
 * EventLog keeps its paths in a PendingLog, either its own or one handed over by Attach, so the
 * main window's close sequence sees the same paths the log writes to. Write asks Target for the
 * file and takes the truncate flag once. WriteFile then appends or truncates and takes back a
 * partial write. Choose checks access with CanWrite, then copies the temporary content over before
 * removing it.
 */
#include "pages/capture_log.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <vector>

#include <wx/filefn.h>
#include <wx/filedlg.h>
#include <wx/filename.h>

#include "device/device_errors.h"
#include "ui/modal.h"
#include "ui/text.h"

namespace {

// A new, empty file of our own in the temporary directory: created
// exclusively and readable by us alone, so nobody can have placed a file or a
// link under that name before us or read the log.
wxString CreateTempLog(const std::string& prefix) {
    std::string name = wxFileName::GetTempDir().utf8_string() + "/" + prefix + "-XXXXXX.log";
    // mkstemps rewrites the template in place, so it needs a writable NUL-terminated buffer rather
    // than the string's const data.
    std::vector<char> templ(name.begin(), name.end());
    templ.push_back('\0');
    // The suffix length 4 keeps ".log" after the six X characters that mkstemps replaces. On
    // failure the empty path goes back through Target, and Write reports it as ENOENT.
    const int fd = mkstemps(templ.data(), 4);
    if (fd < 0)
        return wxString();
    // Only the name is needed: the empty file stays on disk, and later writes reopen it by path.
    close(fd);
    return wxString::FromUTF8(templ.data());
}

// Appends the whole file to out in 64 KiB chunks. It returns false when the file cannot be opened
// or a read error occurs, and out may then hold part of the content.
bool ReadAll(const wxString& path, std::string& out) {
    FILE* f = std::fopen(path.utf8_string().c_str(), "rb");
    if (!f)
        return false;
    char buf[65536];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0)
        out.append(buf, n);
    const bool ok = !std::ferror(f);
    std::fclose(f);
    return ok;
}

}  // namespace

EventLog::EventLog(std::string tempPrefix) : prefix_(std::move(tempPrefix)) {}

EventLog::~EventLog() {
    // The main window's record outlives the page; the log's own file does not.
    if (paths_ == &own_)
        RemoveTempFile();
}

// A null record means going back to the log's own record, and attaching the record in use does
// nothing. Only enabled, tempFile and logFile move; the target's save callback is left as it is.
// Afterwards the temporary path lives only in the new record.
void EventLog::Attach(PendingLog* record) {
    PendingLog* target = record ? record : &own_;
    if (target == paths_)
        return;
    target->enabled = paths_->enabled;
    target->tempFile = paths_->tempFile;
    target->logFile = paths_->logFile;
    paths_->tempFile.clear();
    paths_ = target;
}

// A recorded path whose file a temp cleaner removed counts as no temporary file.
bool EventLog::HasTempFile() const {
    return !paths_->tempFile.empty() && wxFileExists(paths_->tempFile);
}

// The chosen file is returned even if it does not exist yet, so creating it is left to WriteFile.
// Making a new temporary file sets truncate_, so its first write starts it with the header.
wxString EventLog::Target() {
    if (!paths_->logFile.empty())
        return paths_->logFile;
    if (!paths_->tempFile.empty())
        return paths_->tempFile;
    paths_->tempFile = CreateTempLog(prefix_);
    truncate_ = true;
    return paths_->tempFile;
}

bool EventLog::TakeTruncate() {
    const bool t = truncate_;
    truncate_ = false;
    return t;
}

// Target must run before TakeTruncate because it may create a file and set the flag. For example,
// the first Write on a fresh log creates the temp file, truncates it and writes header + text. The
// next Write appends text alone.
bool EventLog::Write(const std::string& text, const std::string& header) {
    wxString path = Target();
    const bool truncate = TakeTruncate();
    const std::string content = truncate ? header + text : text;
    // The truncate flag is already consumed here, so an empty first write does not bring the
    // header later.
    if (content.empty())
        return true;
    bool written = false;
    // ENOENT is the error reported when Target returned an empty path because no temporary file
    // could be made.
    int error = ENOENT;
    if (!path.empty()) {
        // The temporary file is opened without O_CREAT and with O_NOFOLLOW (create = !temporary).
        // A vanished temp file therefore fails with ENOENT, and a symlink in its place fails with
        // ELOOP.
        const bool temporary = path == paths_->tempFile;
        written = WriteFile(path, content, truncate, !temporary);
        // Taken at once, because WriteFile leaves its own result in errno.
        error = errno;
        if (!written && temporary && (error == ENOENT || error == ELOOP)) {
            // Someone cleaned the temporary directory: a new file of our own,
            // never the old name again.
            paths_->tempFile.clear();
            path = Target();
            TakeTruncate();
            // The replacement file is new and empty, so it gets the header with truncation. create
            // stays false because mkstemps already made it.
            written = !path.empty() && WriteFile(path, header + text, true, false);
            error = errno;
        }
    }
    if (written) {
        failing_ = false;
        return true;
    }
    // failing_ limits the handler to the first failure of a run. Three failed writes in a row call
    // it once, and a success in between resets it.
    if (!failing_ && onFailure_)
        onFailure_(LogWriteFailedText(path, error));
    failing_ = true;
    return false;
}

bool EventLog::WriteFile(const wxString& path, const std::string& text, bool truncate,
                         bool create) {
    int flags = O_WRONLY | O_CLOEXEC | (truncate ? O_TRUNC : O_APPEND);
    flags |= create ? O_CREAT : O_NOFOLLOW;
    // Mode 0666 applies only when O_CREAT makes the file, and the process umask is taken off it.
    const int fd = open(path.utf8_string().c_str(), flags, 0666);
    if (fd < 0)
        return false;
    struct stat st {};
    // The size before writing is where a failed append is cut back to. A truncating write rolls
    // back to 0, leaving the file empty.
    const off_t before = !truncate && fstat(fd, &st) == 0 ? st.st_size : 0;
    std::size_t done = 0;
    int error = 0;
    while (done < text.size()) {
        // write may accept fewer bytes than asked, so the loop resumes at done until all of text
        // is out.
        const ssize_t n = write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            // A write of 0 bytes makes no progress; it is reported as ENOSPC so the loop cannot
            // spin.
            error = n < 0 ? errno : ENOSPC;
            break;
        }
        done += static_cast<std::size_t>(n);
    }
    if (error != 0 && done > 0) {
        // Half a line would run into the next one written; the log keeps
        // whole lines only.
        if (ftruncate(fd, before) != 0) {
            // Nothing more can be done: the write failure is what is reported.
        }
    }
    // A close error counts only when the writes succeeded, so the first error is the one reported.
    if (close(fd) != 0 && error == 0)
        error = errno;
    // On success errno is set to 0, so callers can always read the outcome from it.
    errno = error;
    return error == 0;
}

// An existing path must not be a directory and must pass access(W_OK), which checks against the
// real user id.
bool EventLog::CanWrite(const wxString& path) {
    const std::string p = path.utf8_string();
    struct stat st {};
    if (stat(p.c_str(), &st) == 0)
        return !S_ISDIR(st.st_mode) && access(p.c_str(), W_OK) == 0;
    // A missing path is probed by creating it exclusively and unlinking it again, which shows the
    // directory lets us create files.
    const int fd = open(p.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
    if (fd < 0)
        return false;
    close(fd);
    unlink(p.c_str());
    return true;
}

EventLog::Choice EventLog::Choose(const wxString& path) {
    if (!CanWrite(path))
        return Choice::NoWriteAccess;
    // The temp file is recognised by device and inode rather than by name, so another spelling of
    // its path still matches.
    struct stat chosen {};
    struct stat temporary {};
    if (HasTempFile() && stat(path.utf8_string().c_str(), &chosen) == 0 &&
        stat(paths_->tempFile.utf8_string().c_str(), &temporary) == 0 &&
        chosen.st_dev == temporary.st_dev && chosen.st_ino == temporary.st_ino) {
        // The temporary file itself was chosen: it is kept as it is, since
        // copying it over itself and removing it would lose the whole log.
        paths_->tempFile.clear();
        paths_->logFile = path;
        truncate_ = false;
        return Choice::Chosen;
    }
    if (HasTempFile()) {
        // The collected lines must reach the chosen file before the temporary
        // one goes; a failed copy keeps everything as it was.
        std::string content;
        // The chosen file is replaced by the collected lines, which already begin with whatever
        // header the temporary file was started with. That is why truncate_ is cleared below.
        if (!ReadAll(paths_->tempFile, content) || !WriteFile(path, content, true))
            return Choice::CopyFailed;
        wxRemoveFile(paths_->tempFile);
        paths_->tempFile.clear();
        paths_->logFile = path;
        truncate_ = false;
        return Choice::Chosen;
    }
    // With no temporary file on disk, the chosen file is started fresh: the next Write truncates
    // it and puts the header first.
    paths_->logFile = path;
    truncate_ = true;
    return Choice::Chosen;
}

// Only the file goes; the path stays recorded, and HasTempFile turns false because the file no
// longer exists.
void EventLog::RemoveTempFile() {
    if (!paths_->tempFile.empty() && wxFileExists(paths_->tempFile))
        wxRemoveFile(paths_->tempFile);
}

bool EventLog::NeedsSaveQuestion() const {
    return paths_->enabled && paths_->logFile.empty() && HasTempFile();
}

// std::strerror turns the errno value into the system's text, for example "No space left on
// device" for ENOSPC.
wxString LogWriteFailedText(const wxString& path, int error) {
    return wxString::Format(Tr("Log lines could not be written to %s: %s. They are missing from "
                               "the log until the file can be written again.",
                               "Log Zeilen konnten nicht in %s geschrieben werden: %s. Sie fehlen "
                               "im Log, bis die Datei wieder beschrieben werden kann."),
                            path, wxString::FromUTF8(std::strerror(error)));
}

// Three cases, checked in order: logging off; logging to the temporary file, whose path is empty
// until the first line is written; and logging to the chosen file.
LogTooltips LogTooltipTexts(const EventLog& log) {
    LogTooltips t;
    if (!log.Logging()) {
        t.checkBox = Tr("Log deactivated", "Log deaktiviert");
        t.button = Tr("Choose a log file", "Eine Log Datei auswählen");
    } else if (log.ChosenPath().empty()) {
        t.checkBox = Tr("Logging to ", "Schreibe Log in ") +
                     Tr("temporary file", "temporäre Datei") + " " + log.TempPath();
        t.button = Tr("Save log as", "Log speichern unter");
    } else {
        t.checkBox = Tr("Logging to ", "Schreibe Log in ") + log.ChosenPath();
        t.button = Tr("Choose a new log file", "Eine neue Log Datei auswählen");
    }
    return t;
}

bool RunLogFileChoice(wxWindow* parent, EventLog& log) {
    ui::FileRequest request;
    request.parent = parent;
    request.message = Tr("Select a file:", "Wählen Sie eine Datei aus:");
    request.wildcard = "*";
    request.style = wxFD_SAVE | wxFD_OVERWRITE_PROMPT;
    // With a chosen file, the dialog opens in its directory with its name filled in.
    if (!log.ChosenPath().empty()) {
        const wxFileName current(log.ChosenPath());
        request.defaultDir = current.GetPath();
        request.defaultFile = current.GetFullName();
    }
    const wxString path = ui::ChooseFile(request);
    // A cancelled dialog returns an empty path and leaves the log unchanged.
    if (path.empty())
        return false;
    switch (log.Choose(path)) {
        case EventLog::Choice::Chosen:
            return true;
        case EventLog::Choice::NoWriteAccess:
            ShowErrorBox(parent, Tr("No write access for the selected file",
                                    "Keine Schreibrechte für die ausgewählte Datei vorhanden."));
            return false;
        case EventLog::Choice::CopyFailed:
            ShowErrorBox(parent,
                         Tr("The log collected so far could not be copied to the selected file; "
                            "logging goes on to the temporary file.",
                            "Der bisherige Log konnte nicht in die ausgewählte Datei kopiert "
                            "werden; es wird weiter in die temporäre Datei geloggt."));
            return false;
    }
    // Reached only if Choose returns a value outside the three cases.
    return false;
}
