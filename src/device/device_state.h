// The one open board: its identity, the flags derived from it and the last
// status snapshot. Every page reads it; the device controller owns it.
#pragma once

#include <cstdint>
#include <string>

#include <vlkdevio.h>

// What the status page last read; cleared whenever a board is opened.
struct StatusSnapshot {
    bool timeValid = false;
    DeviceTime time{};
    std::string timeText;
    bool syncValid = false;
    DeviceTime syncTime{};
    std::string syncText;
    bool signalValid = false;
    std::int16_t signalLevel = 0;
    bool positionValid = false;
    GpsPosition position{};
    std::string positionText;
    bool satellitesValid = false;
    GpsStatInfo satellites{};
    std::string satellitesText;
};

struct DeviceState {
    std::string key;  // "<board name>_<serial number>"
    VlkHandle handle = VLK_INVALID_HANDLE;
    DeviceInfo info{};
    ReceiverInfo receiver{};

    bool hasEpld = false;
    bool isGps = false;
    bool hasSignalLevel = false;
    bool hasModulation = false;
    bool oldFirmware = false;
    bool irigOffsetOutOfRange = false;

    StatusSnapshot status;

    bool IsOpen() const { return handle != VLK_INVALID_HANDLE; }
};

// Boards with a PCI interface chip.
bool IsAsicBoard(const DeviceInfo& info);

// Sets the derived flags from the device information (the IRIG offset flag
// is not touched: it needs a board read).
void DeriveFlags(DeviceState& state);

// "<board name>_<serial number>" of the device information.
std::string DeviceKey(const DeviceInfo& info);

// The reference offset range an IRIG receiver is expected to be configured in.
bool IrigOffsetInRange(std::int16_t offsetMinutes);

// Long-wave receivers of the British kind name their zones BST/GMT.
inline bool UsesBritishZoneNames(const DeviceInfo& info) {
    return info.refType == VLK_REF_LONGWAVE_UK;
}
