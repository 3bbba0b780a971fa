/*
 * Turns the output enable flags a board reports into choice controls and back. Read fetches the
 * record once per load with vlk_get_gps_enable_flags, keeps it in read_ and fills each present
 * choice; Write turns the choices back into a record through EnableFlagsToWrite and sends it with
 * vlk_set_gps_enable_flags. valid_ links the two: only a successful read sets it, and Write does
 * nothing while it is false. A flag whose choice the page lacks is written back from read_, so a
 * page changes only the flags it shows.
 */
#include "pages/enable_flags.h"

#include <wx/choice.h>

#include "device/device_errors.h"
#include "device/device_state.h"
#include "device/runs_as_root.h"
#include "ui/text.h"

namespace {

constexpr std::uint16_t kOutputsAlways = 3;
constexpr std::uint16_t kFixedFrequencyAlways = 7;
constexpr std::uint16_t kSynthAlways = 1;

// Maps one choice to the value written. Always gives `always` and AfterSync gives 0. NotShown
// keeps the read state but in the written values: for serial, a read of 2 is written as 3, and a
// read of 0 stays 0.
std::uint16_t FlagFor(EnableChoice choice, std::uint16_t read, std::uint16_t always) {
    switch (choice) {
        case EnableChoice::Always:
            return always;
        case EnableChoice::AfterSync:
            return 0;
        case EnableChoice::NotShown:
            break;
    }
    return read != 0 ? always : 0;
}

EnableChoice ChoiceOf(const wxChoice* choice) {
    if (!choice)
        return EnableChoice::NotShown;
    // Any entry after the first one is "always" (the fixed-frequency choice has only that one).
    return choice->GetSelection() > 0 ? EnableChoice::Always : EnableChoice::AfterSync;
}

}  // namespace

bool UsesEnableFlags(const DeviceState& device) {
    return device.info.refType == VLK_REF_GPS || (device.info.features & VLK_FEAT_GPS_API) != 0;
}

EnableFlags EnableFlagsToWrite(const EnableFlags& read, EnableChoice serial, EnableChoice pulses,
                               EnableChoice synth) {
    // Value-initialised, so any field of the record not set below goes out as zero.
    EnableFlags out{};
    out.serial = FlagFor(serial, read.serial, kOutputsAlways);
    out.pulses = FlagFor(pulses, read.pulses, kOutputsAlways);
    // The fixed frequency is written as 7 whatever was read and whatever freq_ shows, so its
    // choice is never read back.
    out.freq = kFixedFrequencyAlways;
    out.synth = FlagFor(synth, read.synth, kSynthAlways);
    return out;
}

// Rebuilds the entries from scratch so their texts follow the current language. With onlyAlways
// the list holds "always" alone at position 0; otherwise "after sync" is 0 and "always" is 1.
void EnableFlagsControls::Fill(wxChoice* choice, bool always, bool onlyAlways) {
    if (!choice)
        return;
    choice->Clear();
    if (!onlyAlways)
        choice->Append(Tr("after sync", "nach Sync"));
    choice->Append(Tr("always", "immer"));
    // Example: always true and onlyAlways false select 1; onlyAlways true selects 0 whatever
    // `always` says.
    choice->SetSelection(always && !onlyAlways ? 1 : 0);
}

void EnableFlagsControls::Read(const DeviceState& device, bool loaded, bool labelled,
                               wxWindow* parent) {
    // For boards without the flags or with a closed device nothing changes, and valid_ keeps its
    // last value.
    if (!UsesEnableFlags(device) || !device.IsOpen())
        return;
    // The board is read only while the page is not loaded; once it is loaded, a call can only
    // relabel.
    if (!loaded) {
        EnableFlags flags{};
        const int rc = vlk_get_gps_enable_flags(device.handle, &flags);
        if (rc != VLK_SUCCESS) {
            ReportDeviceError(parent, "getting", "enable flags", rc);
            // Clearing valid_ stops Write from sending a record built from read_ contents that
            // this read did not supply.
            valid_ = false;
            // Every present choice is disabled, so no edit is offered for flags that could not be
            // read.
            for (wxChoice* c : {serial_, pulses_, freq_, synth_}) {
                if (c)
                    c->Disable();
            }
            return;
        }
        // read_ later supplies the flags whose choices this page lacks when Write builds its
        // record.
        read_ = flags;
        valid_ = true;
        Fill(serial_, flags.serial != 0, false);
        Fill(pulses_, flags.pulses != 0, false);
        Fill(freq_, true, true);
        Fill(synth_, flags.synth != 0, false);
        // The choices are editable only when the process runs as root; otherwise they just show
        // the flags.
        for (wxChoice* c : {serial_, pulses_, freq_, synth_}) {
            if (c)
                c->Enable(RunsAsRoot());
        }
        return;
    }
    // Skipped while valid_ is false, since the choices were then not filled from a successful
    // read.
    if (!labelled && valid_) {
        // Relabel in the current language, keeping what is selected.
        Fill(serial_, ChoiceOf(serial_) == EnableChoice::Always, false);
        Fill(pulses_, ChoiceOf(pulses_) == EnableChoice::Always, false);
        Fill(freq_, true, true);
        Fill(synth_, ChoiceOf(synth_) == EnableChoice::Always, false);
    }
}

void EnableFlagsControls::Write(const DeviceState& device, wxWindow* parent) {
    if (!UsesEnableFlags(device) || !valid_ || !device.IsOpen())
        return;
    // ChoiceOf gives NotShown for a null control, so absent choices fall back to read_.
    const EnableFlags flags =
        EnableFlagsToWrite(read_, ChoiceOf(serial_), ChoiceOf(pulses_), ChoiceOf(synth_));
    const int rc = vlk_set_gps_enable_flags(device.handle, &flags);
    if (rc != VLK_SUCCESS) {
        ReportDeviceError(parent, "setting", "enable flags", rc);
        return;
    }
    // What was written becomes the base for this page's next Write; after a failed set, read_
    // keeps the previous record.
    read_ = flags;
}
