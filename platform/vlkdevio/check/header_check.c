/* Compiled as C11: proves the public headers are plain C, and reports the
 * record layout as a C compiler sees it so the tests can compare it with
 * the C++ view. */
#include "vlkdevio.h"
#include "vlksim_header_check.h"

size_t vlk_c_record_size(int which) {
    switch (which) {
        case VLK_CHECK_DEVICE_INFO:
            return sizeof(DeviceInfo);
        case VLK_CHECK_RECEIVER_INFO:
            return sizeof(ReceiverInfo);
        case VLK_CHECK_DEVICE_TIME:
            return sizeof(DeviceTime);
        case VLK_CHECK_TZDL:
            return sizeof(TzdlRecord);
        case VLK_CHECK_CHANNEL_TIME:
            return sizeof(ChannelTime);
        case VLK_CHECK_PORT_CONFIG:
            return sizeof(PortConfigRecord);
        case VLK_CHECK_PTP_STATE:
            return sizeof(PtpState);
        case VLK_CHECK_NAME_NODE_NEXT:
            return offsetof(DeviceNameNode, next);
        default:
            return 0;
    }
}

/* Every operation must be declared with C linkage; taking its address here
 * fails to compile or link otherwise. */
VlkAnyFn vlk_c_operation(int index) {
    static const VlkAnyFn ops[] = {
        (VlkAnyFn)vlk_find_devices_with_names,
        (VlkAnyFn)vlk_free_device_name_list,
        (VlkAnyFn)vlk_open_device_by_name,
        (VlkAnyFn)vlk_close_device,
        (VlkAnyFn)vlk_get_device_info,
        (VlkAnyFn)vlk_str_dev_name,
        (VlkAnyFn)vlk_get_time,
        (VlkAnyFn)vlk_str_pos,
        (VlkAnyFn)vlk_strncpy,
        (VlkAnyFn)vlk_str_tm_gps_date_time,
    };
    return index >= 0 && index < (int)(sizeof ops / sizeof ops[0]) ? ops[index] : 0;
}
