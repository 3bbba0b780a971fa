// The version page: driver, board and firmware identity of the open board.
#pragma once

#include <array>
#include <optional>

#include <vlkdevio.h>

#include "device/version_rows.h"
#include "pages/device_page.h"

class wxStaticText;

class VersionPage : public DevicePage {
  public:
    VersionPage(wxWindow* parent, int id, PageHost& host);
    void Read() override;

    // The value shown in a row (0 ... 11); for tests and accessibility.
    wxString RowValue(int row) const;
    bool RowShown(int row) const;

  private:
    std::array<wxStaticText*, kVersionRowCount> labels_{};
    std::array<wxStaticText*, kVersionRowCount> values_{};
    std::optional<DriverInfo> driver_;
};
