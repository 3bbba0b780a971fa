/*
 * Derives the open board's key, capability flags and IRIG offset check from the library's device
 * information.
 */
#include "device/device_state.h"

#include <cstring>

namespace {

std::string BoundedText(const char* bytes, std::size_t max) {
    // Stops at the field's size when the text fills it without a terminator.
    return std::string(bytes, strnlen(bytes, max));
}

}  // namespace

bool IsAsicBoard(const DeviceInfo& info) {
    return info.busFlags == VLK_BUS_ASIC_1 || info.busFlags == VLK_BUS_ASIC_2 ||
           info.busFlags == VLK_BUS_ASIC_3;
}

void DeriveFlags(DeviceState& state) {
    const DeviceInfo& info = state.info;
    const unsigned ref = info.refType;
    state.hasEpld = (info.features & VLK_FEAT_EPLD) != 0;
    state.isGps = ref == VLK_REF_GPS;
    state.hasModulation =
        ref == VLK_REF_LONGWAVE || ref == VLK_REF_LONGWAVE_UK || ref == VLK_REF_LONGWAVE_7;
    state.hasSignalLevel = state.hasModulation || ref == VLK_REF_IRIG;
    // Type 8 with revision 0x101 counts as old and 0x102 does not; other types are never old.
    state.oldFirmware = (info.typeNumber == 8 && info.firmwareRev <= 0x101) ||
                        (info.typeNumber == 6 && info.firmwareRev <= 0x41F);
}

std::string DeviceKey(const DeviceInfo& info) {
    return BoundedText(info.boardName, sizeof info.boardName) + "_" +
           BoundedText(info.serialNumber, sizeof info.serialNumber);
}

bool IrigOffsetInRange(std::int16_t offsetMinutes) {
    // Inclusive: -750 and 750 pass, 751 fails.
    return offsetMinutes >= -750 && offsetMinutes <= 750;
}
