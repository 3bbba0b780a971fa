/*
 * Loads the sync-loss notification choice from a wxFileConfig store on construction, writes and
 * flushes it on every change, and flushes again on destruction.
 */
#include "app/app_options.h"

#include <wx/fileconf.h>
#include <wx/filename.h>

#include "stats/graph_control_history.h"

namespace {

const char* const kAppName = "ValtrenkMonitor";
const char* const kSyncLossNotificationKey = "SYNC_LOSS_NOTIFICATION";

}  // namespace

AppOptions::AppOptions() {
    // The same directory the file histories use, so tests and a moved
    // configuration directory cover both.
    wxString localFile;
    // With no configured directory, localFile stays empty and wxFileConfig uses its default
    // per-user file. Otherwise the default file name is kept but placed in that directory.
    if (!StatsFileHistory::ConfigDirectory().empty()) {
        const wxString name = wxFileName(wxFileConfig::GetLocalFileName(kAppName)).GetFullName();
        localFile = wxFileName(StatsFileHistory::ConfigDirectory(), name).GetFullPath();
    }
    config_ = std::make_unique<wxFileConfig>(kAppName, "Valtrenk", localFile, wxString(),
                                             wxCONFIG_USE_LOCAL_FILE);
    config_->SetPath("/");
    // Falls back to true when the key is absent.
    config_->Read(kSyncLossNotificationKey, &syncLossNotification_, true);
}

AppOptions::~AppOptions() {
    if (config_)
        config_->Flush();
}

void AppOptions::SetSyncLossNotification(bool on) {
    syncLossNotification_ = on;
    config_->Write(kSyncLossNotificationKey, on);
    config_->Flush();
}
