/*
 * Builds a two-column grid of twelve label and value texts and fills it from the open board's
 * driver, device and receiver records. Read fetches the driver record only before the page is
 * loaded and keeps it in driver_ for later reads. VersionRows decides each row's texts and
 * visibility; this class only gathers the inputs and copies the rows into the widgets.
 */
#include "device/version_page.h"

#include <iterator>

#include <wx/sizer.h>
#include <wx/stattext.h>

#include "device/device_state.h"
#include "window_ids.h"

// Read indexes kVersionValueIds by row for all kVersionRowCount rows, so an id table of another
// length fails the build instead of being read past its end.
static_assert(std::size(ids::kVersionValueIds) == kVersionRowCount, "one value id per row");

VersionPage::VersionPage(wxWindow* parent, int id, PageHost& host) : DevicePage(parent, id, host) {
    auto* grid = new wxFlexGridSizer(2, 2, 10);
    for (int row = 0; row < kVersionRowCount; ++row) {
        const wxString name = wxString::Format("VersionLabel%d", row + 1);
        const wxString valueName = wxString::Format("VersionVal%d", row + 1);
        labels_[row] = new wxStaticText(this, ids::kVersionLabelFirst + row, name,
                                        wxDefaultPosition, wxDefaultSize, 0, name);
        values_[row] = new wxStaticText(this, ids::kVersionValueIds[row], valueName,
                                        wxDefaultPosition, wxDefaultSize, 0, valueName);
        labels_[row]->SetForegroundColour(wxColour(0, 0, 255));
        grid->Add(labels_[row], 0, wxALIGN_RIGHT);
        grid->Add(values_[row]);
    }
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(grid, 0, wxALL, 5);
    SetSizer(sizer);
}

void VersionPage::Read() {
    DeviceState& device = Device();
    if (!IsLoaded()) {
        DriverInfo info{};
        driver_.reset();
        // On failure driver_ stays empty because of the reset above, and VersionRows then shows
        // N/A in the rows that depend on the driver.
        if (vlk_get_drvr_info(device.handle, &info) == VLK_SUCCESS)
            driver_ = info;
    }
    // The values only change with the board or the language, and both clear the labelled bit.
    if (IsLabelled()) {
        FinishRead(false);
        return;
    }
    VersionInputs in;
    in.driver = driver_;
    in.device = device.info;
    in.receiver = device.receiver;
    // Both ASIC values are read only for ASIC boards. A failed read leaves its optional empty,
    // which VersionRows turns into no version suffix or an N/A features row.
    if (IsAsicBoard(device.info)) {
        std::uint32_t value = 0;
        if (vlk_get_asic_version(device.handle, &value) == VLK_SUCCESS)
            in.asicVersion = value;
        if (vlk_get_asic_features(device.handle, &value) == VLK_SUCCESS)
            in.asicFeatures = value;
    }
    const auto rows = VersionRows(in);
    for (int row = 0; row < kVersionRowCount; ++row) {
        labels_[row]->SetLabel(rows[row].label);
        values_[row]->SetLabel(rows[row].value);
        labels_[row]->Show(rows[row].shown);
        values_[row]->Show(rows[row].shown);
    }
    // Rows may have been hidden or shown above, so the grid is laid out again to close or open
    // their space.
    Layout();
    FinishRead(false);
}

wxString VersionPage::RowValue(int row) const {
    return values_.at(row)->GetLabel();
}

bool VersionPage::RowShown(int row) const {
    return values_.at(row)->IsShown();
}
