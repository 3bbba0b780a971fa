// Opening a board by its device name and reading its identity into a DeviceState.
#pragma once

#include <string>

struct DeviceState;
class wxWindow;

enum class OpenResult {
    NoHandle,    // the board could not be opened
    InfoFailed,  // opened, but its device information could not be read
    Ok,
};

// Closes what `state` holds, clears it, opens the board in `mode` (probe or
// normal) and fills the identity and derived flags. Failures to read the
// identity are reported in message boxes with `parent`; the open handle stays.
OpenResult ReadDeviceInfo(DeviceState& state, const std::string& name, int mode, wxWindow* parent);

// Closes the state's handle, if any.
void CloseDevice(DeviceState& state);
