// Discovery, identity, time and status operations.
#include <cstdlib>

#include "api_common.h"
#include "board_clock.h"

using namespace vlksim;

extern "C" {

// Builds a singly linked list of calloc'd nodes, one per present board name, in the order
// PresentDeviceNames gives, and returns how many were linked. *list is cleared before anything
// else, so a failing lookup still leaves the caller an empty list. A maxDevices of zero or less
// also yields 0. This call does not go through Call, because there is no handle to resolve.
int vlk_find_devices_with_names(DeviceNameNode** list, int maxDevices) {
    if (!list) {
        return 0;
    }
    *list = nullptr;
    try {
        Simulator& sim = Simulator::Get();
        std::lock_guard<std::mutex> lock(sim.mu);
        sim.Log("vlk_find_devices_with_names", VLK_INVALID_HANDLE);
        sim.CheckScenarioFile();
        if (sim.GlobalFailure("vlk_find_devices_with_names") != 0) {
            return 0;
        }
        const auto names = sim.PresentDeviceNames();
        int count = 0;
        // tail always points at the link to fill next, so each node is appended after the previous
        // one. calloc zeroes next, which ends the list.
        DeviceNameNode** tail = list;
        for (const std::string& name : names) {
            if (count >= maxDevices) {
                break;
            }
            auto* node = static_cast<DeviceNameNode*>(std::calloc(1, sizeof(DeviceNameNode)));
            // An allocation failure stops the walk, and the nodes built so far are still returned
            // with their count.
            if (!node) {
                break;
            }
            vlk_strncpy(node->name, name.c_str(), sizeof node->name);
            *tail = node;
            tail = &node->next;
            ++count;
        }
        return count;
    } catch (...) {
        return 0;
    }
}

// Releases nodes built by vlk_find_devices_with_names with free, matching their calloc; a null
// list does nothing.
void vlk_free_device_name_list(DeviceNameNode* list) {
    while (list) {
        DeviceNameNode* next = list->next;
        std::free(list);
        list = next;
    }
}

VlkHandle vlk_open_device_by_name(const char* name, int mode) {
    if (!name) {
        return VLK_INVALID_HANDLE;
    }
    try {
        Simulator& sim = Simulator::Get();
        std::lock_guard<std::mutex> lock(sim.mu);
        sim.Log("vlk_open_device_by_name", VLK_INVALID_HANDLE, name, std::strlen(name));
        (void)mode;  // probing and normal opens behave alike on simulated boards
        sim.CheckScenarioFile();
        // A nonzero injected global failure makes the open fail with an invalid handle before any
        // board is looked up.
        if (sim.GlobalFailure("vlk_open_device_by_name") != 0) {
            return VLK_INVALID_HANDLE;
        }
        return sim.Open(name);
    } catch (...) {
        return VLK_INVALID_HANDLE;
    }
}

// The caller's handle is set to invalid even when closing throws, since the catch swallows the
// error and falls through to the reset.
void vlk_close_device(VlkHandle* handle) {
    if (!handle) {
        return;
    }
    try {
        Simulator& sim = Simulator::Get();
        std::lock_guard<std::mutex> lock(sim.mu);
        sim.Log("vlk_close_device", *handle);
        sim.Close(*handle);
    } catch (...) {
    }
    *handle = VLK_INVALID_HANDLE;
}

int vlk_get_device_info(VlkHandle h, DeviceInfo* info) {
    return Read("vlk_get_device_info", h, info, [&](Board& b, Simulator&) {
        *info = b.model.records.deviceInfo;
        return VLK_SUCCESS;
    });
}

// info must be non-null, but rxInfo is filled only from the board's stored receiver record.
int vlk_setup_receiver_info(VlkHandle h, const DeviceInfo* info, ReceiverInfo* rxInfo) {
    if (!info) {
        return VLK_ERR_INVALID_PARAM;
    }
    return Read("vlk_setup_receiver_info", h, rxInfo, [&](Board& b, Simulator&) {
        *rxInfo = b.model.records.receiverInfo;
        return VLK_SUCCESS;
    });
}

// Boards whose model has no ASIC report NOT_SUPPORTED here and in vlk_get_asic_features.
int vlk_get_asic_version(VlkHandle h, uint32_t* version) {
    return Read("vlk_get_asic_version", h, version, [&](Board& b, Simulator&) {
        if (!b.model.asic) {
            return VLK_ERR_NOT_SUPPORTED;
        }
        *version = b.model.asicVersion;
        return VLK_SUCCESS;
    });
}

int vlk_get_asic_features(VlkHandle h, uint32_t* features) {
    return Read("vlk_get_asic_features", h, features, [&](Board& b, Simulator&) {
        if (!b.model.asic) {
            return VLK_ERR_NOT_SUPPORTED;
        }
        *features = b.model.asicFeatures;
        return VLK_SUCCESS;
    });
}

int vlk_get_drvr_info(VlkHandle h, DriverInfo* info) {
    return Read("vlk_get_drvr_info", h, info, [&](Board&, Simulator& sim) {
        *info = DriverInfo{};
        info->version = 0x0310;
        // Counts the present boards under the same lock, narrowed to 16 bits.
        info->numDevices = static_cast<uint16_t>(sim.PresentDeviceNames().size());
        // Says plainly that no real board is behind this library.
        vlk_strncpy(info->name, "vlksim (simulated boards)", sizeof info->name);
        return VLK_SUCCESS;
    });
}

// Checks t itself and calls Call directly, as Read would, so a null t never reaches the lock or
// the log.
int vlk_get_time(VlkHandle h, DeviceTime* t) {
    if (!t) {
        return VLK_ERR_INVALID_PARAM;
    }
    return Call("vlk_get_time", h, nullptr, 0, [&](Board& b, Simulator& sim) {
        FillDeviceTime(b, sim.NowUs(), *t);
        return VLK_SUCCESS;
    });
}

int vlk_get_sync_time(VlkHandle h, DeviceTime* t) {
    if (!t) {
        return VLK_ERR_INVALID_PARAM;
    }
    return Call("vlk_get_sync_time", h, nullptr, 0, [&](Board& b, Simulator& sim) {
        FillSyncTime(b, sim.NowUs(), *t);
        return VLK_SUCCESS;
    });
}

int vlk_get_status_port(VlkHandle h, uint8_t* status) {
    return Read("vlk_get_status_port", h, status, [&](Board& b, Simulator& sim) {
        *status = StatusPort(b, sim.NowUs());
        return VLK_SUCCESS;
    });
}

int vlk_get_gps_pos(VlkHandle h, GpsPosition* pos) {
    return Read("vlk_get_gps_pos", h, pos, [&](Board& b, Simulator&) {
        if (!IsGps(b)) {
            return VLK_ERR_NOT_SUPPORTED;
        }
        FillGpsPosition(b.model, *pos);
        return VLK_SUCCESS;
    });
}

int vlk_get_gps_stat_info(VlkHandle h, GpsStatInfo* info) {
    return Read("vlk_get_gps_stat_info", h, info, [&](Board& b, Simulator& sim) {
        if (!IsGps(b)) {
            return VLK_ERR_NOT_SUPPORTED;
        }
        FillGpsStat(b, sim.NowUs(), *info);
        return VLK_SUCCESS;
    });
}

// The simulator is told of the new clock offset only when SetBoardTime succeeds.
int vlk_set_time(VlkHandle h, const DeviceTime* t) {
    return Write("vlk_set_time", h, t, [&](Board& b, Simulator& sim) {
        if (IsGps(b)) {
            return VLK_ERR_NOT_SUPPORTED;  // GPS receivers take vlk_set_gps_time
        }
        const int rc = SetBoardTime(b, sim.NowUs(), *t);
        if (rc == VLK_SUCCESS) {
            sim.ClockOffsetChanged(b);
        }
        return rc;
    });
}

// The GPS counterpart of vlk_set_time accepts only GPS boards and takes a ChannelTime. It sends
// the same offset notice, again only on success.
int vlk_set_gps_time(VlkHandle h, const ChannelTime* t) {
    return Write("vlk_set_gps_time", h, t, [&](Board& b, Simulator& sim) {
        if (!IsGps(b)) {
            return VLK_ERR_NOT_SUPPORTED;
        }
        const int rc = SetGpsBoardTime(b, sim.NowUs(), *t);
        if (rc == VLK_SUCCESS) {
            sim.ClockOffsetChanged(b);
        }
        return rc;
    });
}

}  // extern "C"
