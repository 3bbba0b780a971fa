#include "stats/sgp_base.h"

#include <algorithm>

#include "lang/language.h"
#include "stats/stats_input.h"

namespace {

wxString Pick(const char* english, const char* german) {
    return wxString::FromUTF8(PickText(Lang().languageIndex, {english, german}));
}

}  // namespace

std::string ToFsPath(const wxString& path) {
    const wxCharBuffer buffer = path.fn_str();
    return buffer.data() ? std::string(buffer.data()) : std::string();
}

wxString FromFsPath(const std::string& path) {
    return wxString(path.c_str(), *wxConvFileName);
}

// clang-format off
wxBEGIN_EVENT_TABLE(vlksgpBase, wxPanel)
    EVT_TIMER(kStatsFileCheckTimerId, vlksgpBase::OnFileCheckTimer)
    EVT_COMMAND(kStatsReadDoneId, VLKSGP_READ_DONE, vlksgpBase::OnReadDone)
wxEND_EVENT_TABLE()
// clang-format on

vlksgpBase::vlksgpBase(wxWindow* parent, wxWindowID id, std::unique_ptr<StatsSource> source,
                       const wxPoint& pos, const wxSize& size, long style, const wxString& name)
    : wxPanel(parent, id, pos, size, style, name),
      source_(std::move(source)),
      upperGraph_(std::make_unique<vlksgpGraph>()),
      fileCheckTimer_(this, kStatsFileCheckTimerId),
      noticeTimer_(this, kStatsNoticeTimerId),
      front_(source_->ValueColumns()) {
    SetBackgroundStyle(wxBG_STYLE_CUSTOM);
    SetBackgroundColour(*wxWHITE);
    ConfigureGraphs();
}

vlksgpBase::~vlksgpBase() {
    fileCheckTimer_.Stop();
    noticeTimer_.Stop();
    // The thread keeps its job (and the samples it fills) alive by itself and
    // posts nothing once the panel is detached.
    StopReading();
}

// ---------------------------------------------------------------- source kind

std::vector<std::string> vlksgpBase::GetStatsDirectories() const {
    return source_->GetStatsDirectories();
}

bool vlksgpBase::IsValidStatisticsFile(const wxString& path) const {
    return ::IsValidStatisticsFile(*source_, ToFsPath(path));
}

CompressionKind vlksgpBase::GetCompressionKind(const wxString& path) const {
    return ::GetCompressionKind(ToFsPath(path));
}

std::int64_t vlksgpBase::GetFileSize(const wxString& path) const {
    return ::GetFileSize(ToFsPath(path));
}

bool vlksgpBase::FileExists(const wxString& path) const {
    return ::FileExists(ToFsPath(path));
}

std::vector<wxString> vlksgpBase::ListStatisticsFiles(const wxString& dir) const {
    std::vector<wxString> names;
    for (const std::string& name : ::ListStatisticsFiles(*source_, ToFsPath(dir)))
        names.push_back(FromFsPath(name));
    return names;
}

bool vlksgpBase::DirectoryHasValidFile(const wxString& dir) const {
    return ::DirectoryHasValidFile(*source_, ToFsPath(dir));
}

wxString vlksgpBase::KindName() const {
    return wxString::FromUTF8(source_->KindName());
}

void vlksgpBase::SetAxisTitles() {
    const std::vector<vlksgpGraph*> graphs = Graphs();
    for (std::size_t i = 0; i < graphs.size(); ++i)
        graphs[i]->SetTitle(source_->AxisTitle(static_cast<int>(i)));
}

void vlksgpBase::ConfigureGraphs() {
    const std::vector<vlksgpGraph*> graphs = Graphs();
    for (std::size_t i = 0; i < graphs.size(); ++i)
        graphs[i]->SetUnitSet(source_->MakeUnitSet(static_cast<int>(i)));
    SetAxisTitles();
}

// ---------------------------------------------------------------- hooks

std::vector<vlksgpGraph*> vlksgpBase::Graphs() {
    return {upperGraph_.get()};
}

void vlksgpBase::InvalidateGraphs() {
    for (vlksgpGraph* graph : Graphs())
        graph->Invalidate();
}

void vlksgpBase::Redraw() {
    Refresh(false);
}

void vlksgpBase::ClearSamples(SampleStore& store) {
    store.Clear();
}

// ---------------------------------------------------------------- loading

void vlksgpBase::SetFile(const wxString& path) {
    // Locked axes keep their view across the file change, all others go back to
    // automatic scaling.
    for (vlksgpGraph* graph : Graphs())
        graph->zoomedAxes = graph->lockedAxes;
    path_ = path;
    StopReading();
    InvalidateGraphs();
    messageMode_ = kMessageNone;
    forceReload_ = true;
}

bool vlksgpBase::CheckAndLoad() {
    if (!forceReload_ && compression_ != CompressionKind::Plain)
        return true;
    const std::int64_t size = GetFileSize(path_);
    if (!forceReload_ && size == lastSize_)
        return true;
    lastSize_ = size;
    compression_ = GetCompressionKind(path_);
    if (job_)
        return true;

    if (forceReload_) {
        loadState_ = kLoadLoading;
        forceReload_ = false;
    } else {
        loadState_ = dataValid_ ? kLoadReReading : kLoadLoading;
    }
    if (path_.empty()) {
        EnterError(Pick("No files found, select manually!",
                        "Keine Dateien gefunden, wählen Sie eine Datei manuell aus!"));
        return false;
    }
    if (!FileExists(path_)) {
        EnterError(Pick("The file does not exist!", "Die Datei existiert nicht!"));
        return false;
    }
    if (StartReading())
        return true;
    EnterError(Pick("The thread to read the file could not be started!",
                    "Der Thread zum Lesen der Datei konnte nicht gestartet werden!"));
    return false;
}

void vlksgpBase::EnterError(const wxString& text) {
    // The message screen is shown by the load state alone. The message mode
    // stays as it was (SetFile cleared it), so the view buttons keep the rules
    // of a panel without an error message.
    message_ = text;
    fileCheckTimer_.Start(5000);
    loadState_ = kLoadMessage;
    dataValid_ = false;
}

bool vlksgpBase::StartReading() {
    // Every read fills a store of its own (the back arrays) with a parser of its
    // own, so nothing the thread touches belongs to the panel.
    auto job = std::make_shared<ReadJob>(nextSequence_++, ToFsPath(path_), compression_,
                                         source_->GetLineBufferSize(), source_->MakeParser(),
                                         source_->ValueColumns(), this);
    ClearSamples(job->store);
    // The periodic check pauses while a read runs; stopped here, in the GUI thread,
    // rather than from the worker.
    fileCheckTimer_.Stop();
    auto* thread = new vlksgpReadFileThread(job);  // detached: deletes itself
    if (thread->Run() != wxTHREAD_NO_ERROR) {
        delete thread;  // never started, so still ours
        return false;
    }
    job_ = std::move(job);
    return true;
}

void vlksgpBase::StopReading() {
    if (!job_)
        return;
    job_->RequestCancel();
    job_->DetachTarget();
    job_.reset();
}

void vlksgpBase::SwapBuffers() {
    if (!job_)
        return;
    // The finished store becomes the front; the old front is released with the job.
    front_.Swap(job_->store);
    ClearSamples(job_->store);
    const std::vector<vlksgpGraph*> graphs = Graphs();
    for (std::size_t i = graphs.size(); i-- > 0;) {
        const int column = std::min(static_cast<int>(i), front_.ValueColumns() - 1);
        graphs[i]->SetSamples(SampleSeries(&front_, column));
    }
    OnSamplesSwapped();
}

void vlksgpBase::OnReadDone(wxCommandEvent& event) {
    // A notice of a read the panel no longer waits for (cancelled, or replaced by a
    // newer read) changes nothing.
    if (!job_ || static_cast<std::uint64_t>(event.GetExtraLong()) != job_->sequence)
        return;
    const int code = event.GetInt();
    if (code == static_cast<int>(ReadResult::Cancelled)) {
        job_.reset();
        return;
    }
    if (code == static_cast<int>(ReadResult::EndOfFile)) {
        InvalidateGraphs();
        SwapBuffers();
        job_.reset();
        loadState_ = kLoadShowingData;
        dataValid_ = true;
        // A finished read ends an error screen.
        if (messageMode_ == kMessageError)
            messageMode_ = kMessageNone;
        fileCheckTimer_.Start(10000);
    } else {
        job_.reset();
        message_ = Pick("The file could not be opened!", "Die Datei konnte nicht geöffnet werden");
        fileCheckTimer_.Start(5000);
        messageMode_ = kMessageError;
        loadState_ = kLoadMessage;
        dataValid_ = false;
    }
    Redraw();
}

void vlksgpBase::Update() {
    wxPanel::Update();
    CheckAndLoad();
    Redraw();
}

void vlksgpBase::OnFileCheckTimer(wxTimerEvent& /*event*/) {
    Update();
}

void vlksgpBase::StopFileCheck() {
    fileCheckTimer_.Stop();
}

bool vlksgpBase::SuppressDrawing() const {
    return loadState_ == kLoadLoading && lastSize_ <= 1048575;
}

wxString vlksgpBase::LoadingText() const {
    return Pick("Loading", "Lade") +
           wxString::Format("  %s  (%1.2fMB)", path_, static_cast<double>(lastSize_) / 1048576.0);
}
