// The rows of the version page, worked out from the records the page reads.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include <wx/string.h>

#include <vlkdevio.h>

struct VersionInputs {
    std::optional<DriverInfo> driver;  // empty when the driver information could not be read
    DeviceInfo device{};
    ReceiverInfo receiver{};
    std::optional<std::uint32_t> asicVersion;   // ASIC boards, when it could be read
    std::optional<std::uint32_t> asicFeatures;  // ASIC boards, when they could be read
};

struct VersionRow {
    wxString label;
    wxString value;
    bool shown = true;
};

constexpr int kVersionRowCount = 12;

// The twelve rows in the current language.
std::array<VersionRow, kVersionRowCount> VersionRows(const VersionInputs& in);

// The device text of at most n bytes, or "N/A" when one of its characters
// before the end is not printable.
wxString PrintableOrNa(const char* bytes, std::size_t n);

// " (PCI ASIC v1.02)" for version 0x0102, " (PCI ASIC v7.00)" for 0x07.
wxString AsicVersionSuffix(std::uint32_t version);
