/*
 * Opens a board by device name into a DeviceState and reads its identity. A failed info read stops
 * early with the handle left open; a failed receiver info read is reported and the open goes on.
 */
#include "device/device_open.h"

#include "device/device_errors.h"
#include "device/device_state.h"
#include "ui/text.h"

void CloseDevice(DeviceState& state) {
    // Handle 0 is what a cleared state holds; it was never opened by us.
    if (state.handle != VLK_INVALID_HANDLE && state.handle != 0)
        vlk_close_device(&state.handle);
    state.handle = VLK_INVALID_HANDLE;
}

OpenResult ReadDeviceInfo(DeviceState& state, const std::string& name, int mode, wxWindow* parent) {
    CloseDevice(state);
    // Reset after the close, so nothing of the previous board remains.
    state = DeviceState{};
    state.handle = vlk_open_device_by_name(name.c_str(), mode);
    if (state.handle == VLK_INVALID_HANDLE)
        return OpenResult::NoHandle;

    if (vlk_get_device_info(state.handle, &state.info) != VLK_SUCCESS) {
        state.info = DeviceInfo{};
        ShowErrorBox(parent,
                     Tr("Error reading device info!", "Fehler beim Lesen der Device-Information"));
        return OpenResult::InfoFailed;
    }
    // Reached only after a good info read, so InfoFailed leaves the key empty and no flags
    // derived.
    state.key = DeviceKey(state.info);
    const int code = vlk_setup_receiver_info(state.handle, &state.info, &state.receiver);
    if (code != VLK_SUCCESS) {
        state.receiver = ReceiverInfo{};
        ReportDeviceError(parent, "getting", "receiver info", code);
    }
    DeriveFlags(state);
    if (state.info.refType == VLK_REF_IRIG) {
        std::int16_t offset = 0;
        // A failed offset read leaves the flag false.
        if (vlk_get_ref_offs(state.handle, &offset) == VLK_SUCCESS && !IrigOffsetInRange(offset))
            state.irigOffsetOutOfRange = true;
    }
    return OpenResult::Ok;
}
