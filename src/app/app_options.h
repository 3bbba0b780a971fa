// The program's own options that outlive a run, kept in the per-user
// configuration store beside the statistics pages' file histories.
#pragma once

#include <memory>

class wxFileConfig;

class AppOptions {
  public:
    // Reads the stored options; a missing or unreadable store gives the defaults.
    AppOptions();
    ~AppOptions();
    AppOptions(const AppOptions&) = delete;
    AppOptions& operator=(const AppOptions&) = delete;

    // Desktop notification when the chosen board loses or regains
    // synchronisation; on unless the user switched it off.
    bool SyncLossNotification() const { return syncLossNotification_; }
    // Saved at once, so a crash or a killed session keeps the choice.
    void SetSyncLossNotification(bool on);

  private:
    std::unique_ptr<wxFileConfig> config_;
    bool syncLossNotification_ = true;
};
