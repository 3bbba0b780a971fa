/*
 * libvlkutil: text helpers that go with the board library.
 *
 * All texts are 8-bit ISO 8859-1 bytes. Every function that writes into a
 * caller's buffer writes at most the given size including the terminating
 * NUL and always terminates (for a size above 0).
 */
#ifndef VLKUTIL_H
#define VLKUTIL_H

#include <stdarg.h>
#include <stddef.h>
#include "vlkdefs.h"

#ifdef __cplusplus
extern "C" {
#endif

/* snprintf that never returns more than it wrote: the result is the number
 * of characters stored (without the NUL), 0 for a size of 0. */
int vlk_snprintf(char* s, size_t maxLen, const char* fmt, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 3, 4)))
#endif
    ;
int vlk_vsnprintf(char* s, size_t maxLen, const char* fmt, va_list args);

/* Bounded copy: copies at most maxLen - 1 characters and always terminates,
 * unlike strncpy; the rest of the buffer is zero-filled. Returns dst. */
char* vlk_strncpy(char* dst, const char* src, size_t maxLen);

/* Display text of a board for the device choice, from the library's device
 * name (board name "_" serial number, or a path), the firmware revision and
 * the ASIC version (0 = none):
 *   "<board name> (S/N <serial>), FW v<major>.<minor:02X>[, ASIC v<major>.<minor:02X>]"
 * e.g. "VT-IRG41 (S/N 041100000031), FW v2.17, ASIC v1.02". A name without '_'
 * is shown whole in place of board name and serial number.
 * Returns the number of characters written. */
int vlk_str_dev_name(char* s, int maxLen, const char* devName, uint16_t firmwareRev,
                     uint32_t asicVersion);

/* Position text: latitude and longitude in degrees, minutes and seconds and
 * the altitude, e.g. "N 48°07'31.08\", E 11°34'12.40\", 523m" (° as the
 * ISO 8859-1 byte 0xB0). secDigits = digits after the point of the seconds
 * (0 ... 4; 0 shows whole seconds). Returns the number of characters. */
int vlk_str_pos(char* s, int maxLen, const GpsPosition* pos, int secDigits);

/* Date and time of a DeviceDateTime as "YYYY-MM-DD HH:MM:SS.fffffff" (the
 * fraction in 100 ns, seven digits); the automatic flag of the year is
 * ignored. A record with year 0 gives "--". Returns the number of
 * characters. */
int vlk_str_tm_gps_date_time(char* s, int maxLen, const DeviceDateTime* t);

#ifdef __cplusplus
}
#endif

#endif /* VLKUTIL_H */
