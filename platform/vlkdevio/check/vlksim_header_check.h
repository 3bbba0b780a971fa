/* Layout as seen by the C compiler (check/header_check.c). */
#ifndef VLKSIM_HEADER_CHECK_H
#define VLKSIM_HEADER_CHECK_H

#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Numbers the records whose C-side sizes vlk_c_record_size reports by enum value; vlk_c_operation
   returns the operation at an index as an untyped function pointer. */
enum {
    VLK_CHECK_DEVICE_INFO,
    VLK_CHECK_RECEIVER_INFO,
    VLK_CHECK_DEVICE_TIME,
    VLK_CHECK_TZDL,
    VLK_CHECK_CHANNEL_TIME,
    VLK_CHECK_PORT_CONFIG,
    VLK_CHECK_PTP_STATE,
    VLK_CHECK_NAME_NODE_NEXT,
};
size_t vlk_c_record_size(int which);
/* Callers must cast back to the operation's real type before calling, since calling through this
   type is undefined. */
typedef void (*VlkAnyFn)(void);
VlkAnyFn vlk_c_operation(int index);

#ifdef __cplusplus
}
#endif

#endif
