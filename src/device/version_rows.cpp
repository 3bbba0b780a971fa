/*
 * Turns the driver, device and receiver records into twelve label and value rows, each with a
 * visibility flag and a fixed position, with labels in the current language. Fixed-size device
 * strings are bounded by their field size, and numbers are shown in hex. When the driver record is
 * missing, most values are replaced by N/A at the end.
 */
#include "device/version_rows.h"

#include <cstring>

#include "device/device_state.h"
#include "lang/language.h"
#include "ui/text.h"

namespace {

wxString Na() {
    return kTextNotAvailable;
}

wxString TrimmedLeft(wxString text) {
    return text.Trim(false);
}

}  // namespace

wxString PrintableOrNa(const char* bytes, std::size_t n) {
    // strnlen stops at the first NUL or at n, so a field with no terminator is bounded by n. A
    // single control or non-ASCII byte before that end turns the whole value into N/A.
    const std::size_t length = strnlen(bytes, n);
    for (std::size_t i = 0; i < length; ++i) {
        const auto c = static_cast<unsigned char>(bytes[i]);
        if (c < 0x20 || c > 0x7E)
            return Na();
    }
    return FromDevice(bytes, length);
}

wxString AsicVersionSuffix(std::uint32_t version) {
    // Values above 255 split into a high and a low byte, and smaller values are a bare major. For
    // example, 0x1A05 gives "v1A.05" because the major is printed in hex.
    const unsigned major = version > 255 ? version >> 8 : version;
    const unsigned minor = version > 255 ? version & 0xFF : 0;
    return wxString::Format(" (PCI ASIC v%X.%02X)", major, minor);
}

std::array<VersionRow, kVersionRowCount> VersionRows(const VersionInputs& in) {
    const DeviceInfo& dev = in.device;
    const bool driverRead = in.driver.has_value();
    const bool epld = (dev.features & VLK_FEAT_EPLD) != 0;
    std::array<VersionRow, kVersionRowCount> rows;

    rows[0] = {Tr("Kernel driver name:", "Kerneltreiber-Name:"),
               driverRead ? FromDevice(in.driver->name, sizeof in.driver->name) : Na()};
    // Driver version 0x0305 shows as v3.05.
    rows[1] = {Tr("Kernel driver version:", "Kerneltreiber-Version:"),
               driverRead ? wxString::Format("v%X.%02X", in.driver->version >> 8,
                                             in.driver->version & 0xFF)
                          : Na()};
    rows[2] = {Tr("Time service version:", "Zeitservice-Version:"), Na()};

    wxString id = FromDevice(dev.boardName, sizeof dev.boardName);
    if (IsAsicBoard(dev) && in.asicVersion)
        id += AsicVersionSuffix(*in.asicVersion);
    rows[3] = {Tr("Radio clock ID:", "Funkuhr-ID:"), id};
    rows[4] = {Tr("Serial number:", "Seriennummer:"), PrintableOrNa(dev.serialNumber, 17)};
    rows[5] = {Tr("EPLD ID:", "EPLD-ID:"), TrimmedLeft(PrintableOrNa(in.receiver.epldName, 9)),
               driverRead && epld};
    rows[6] = {
        Tr("ASIC Features:"),
        in.asicFeatures && *in.asicFeatures != 0 ? wxString("Memory mapped timestamp") : Na(),
        IsAsicBoard(dev)};
    rows[7] = {Tr("Firmware ID:", "Firmware-ID:"),
               FromDevice(dev.firmwareId, sizeof dev.firmwareId)};

    const char* variant = in.receiver.firmwareVariant;
    // This copy is bounded by the field size so the CC_STANDARD search stays inside it. A variant
    // containing that text hides the row.
    const std::string variantText(variant, strnlen(variant, sizeof in.receiver.firmwareVariant));
    rows[8] = {Tr("Firmware variant:", "Firmware-Variante:"),
               TrimmedLeft(PrintableOrNa(variant, 17)),
               driverRead && epld && variantText.find("CC_STANDARD") == std::string::npos};
    rows[9] = {Tr("Device ID:"), wxString::Format("%04Xh", unsigned{dev.deviceId})};

    wxString ports = wxString::Format("%3Xh", unsigned{dev.portAddress1});
    if (dev.portAddress2 != 0)
        ports += wxString::Format(", %3Xh", unsigned{dev.portAddress2});
    rows[10] = {Tr("Port Addr:", "Portadr.:"), ports};
    rows[11] = {Tr("IRQ:"),
                dev.irqNumber == 0xFFFF ? Na() : wxString::Format("%u", unsigned{dev.irqNumber})};

    // Rows 2, 5, 6 and 8 keep their computed values. Row 2 is always N/A, and rows 5 and 8 are
    // already hidden when there is no driver record.
    if (!driverRead) {
        for (int row : {0, 1, 3, 4, 7, 9, 10, 11})
            rows[row].value = Na();
    }
    return rows;
}
