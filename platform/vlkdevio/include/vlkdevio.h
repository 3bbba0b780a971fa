/*
 * libvlkdevio: access to the radio clock and time code boards.
 *
 * Conventions:
 *  - A device is addressed by a VlkHandle from vlk_open_device_by_name();
 *    VLK_INVALID_HANDLE (-1) means none.
 *  - get/set operations take the handle and a pointer to a record and
 *    return VLK_SUCCESS (0) or a negative VLK_ERR_* code; a record is only
 *    filled on success. Records are packed little-endian (vlkdefs.h).
 *  - A board that lacks a feature answers VLK_ERR_NOT_SUPPORTED; a board
 *    that has gone away answers VLK_ERR_NO_DEVICE.
 *  - Board texts are ISO 8859-1 bytes.
 *  - The library is thread-safe, but a handle is meant for one thread.
 *
 * This header also makes the helpers of libvlkutil available.
 */
#ifndef VLKDEVIO_H
#define VLKDEVIO_H

#include "vlkdefs.h"
#include "vlkutil.h"

#ifdef __cplusplus
extern "C" {
#endif

/* ---- Discovery ---------------------------------------------------------- */

/* Finds the boards; *list receives a linked list of the names of at most
 * maxDevices (VLK_MAX_DEVICES) of them, NULL when none. Returns the number
 * of nodes in the list. The list must be released with
 * vlk_free_device_name_list(). */
int vlk_find_devices_with_names(DeviceNameNode** list, int maxDevices);
void vlk_free_device_name_list(DeviceNameNode* list);

/* Opens a board by its device name; mode VLK_OPEN_PROBE (2) for a short
 * look, VLK_OPEN_NORMAL (0) for use. Returns a handle or -1. */
VlkHandle vlk_open_device_by_name(const char* name, int mode);

/* Closes *handle (if valid) and sets it to VLK_INVALID_HANDLE. */
void vlk_close_device(VlkHandle* handle);

/* ---- Identity ----------------------------------------------------------- */

int vlk_get_device_info(VlkHandle h, DeviceInfo* info);
int vlk_setup_receiver_info(VlkHandle h, const DeviceInfo* info, ReceiverInfo* rxInfo);
/* ASIC version of ASIC boards: 0x0102 = v1.02; values up to 255 are majors only. */
int vlk_get_asic_version(VlkHandle h, uint32_t* version);
/* Non-zero: memory mapped time stamps available. */
int vlk_get_asic_features(VlkHandle h, uint32_t* features);
int vlk_get_drvr_info(VlkHandle h, DriverInfo* info);

/* ---- Time and status ---------------------------------------------------- */

int vlk_get_time(VlkHandle h, DeviceTime* t);
int vlk_get_sync_time(VlkHandle h, DeviceTime* t);
/* Status port byte; VLK_STATUS_PORT_MODULATION = long-wave modulation. */
int vlk_get_status_port(VlkHandle h, uint8_t* status);
int vlk_get_gps_pos(VlkHandle h, GpsPosition* pos);
int vlk_get_gps_stat_info(VlkHandle h, GpsStatInfo* info);
/* Setting the clock. Both operations take the board's LOCAL time: the date
 * and time the board itself shows with vlk_get_time, in its own zone (the
 * time zone record of VLK_FEAT_TZDL boards, the zone of the time zone code of
 * VLK_FEAT_TZCODE boards, UTC plus the reference offset on IRIG receivers,
 * otherwise the zone the firmware was built for). Boards running on the GPS
 * or TAI time scale take the same legal local time and convert it themselves.
 *  - In the hour that repeats when daylight saving ends, VLK_TM_DST in
 *    DeviceTime.status picks the daylight-saving reading; ChannelTime carries
 *    no such flag and means the daylight-saving (first) reading. A time in
 *    the hour skipped when daylight saving begins counts as standard time.
 *    Outside those hours the zone alone decides and the flag is ignored.
 *  - A date or time that does not exist (31 April, 29 February of a common
 *    year, second 60) is refused with VLK_ERR_INVALID_PARAM.
 *  - The board then shows the set time with VLK_TM_MANUAL, and its last
 *    synchronisation is the set; a board with reception returns to its
 *    reference at its next synchronisation.
 * vlk_set_time sets non-GPS boards (the hundredths are honoured with
 * VLK_FEAT_SET_TIME_HUNDREDTHS, else the set takes effect at hundredths 0);
 * vlk_set_gps_time sets GPS receivers (ChannelTime with channel -1,
 * fraction in units of 100 ns). */
int vlk_set_time(VlkHandle h, const DeviceTime* t);
int vlk_set_gps_time(VlkHandle h, const ChannelTime* t);

/* ---- Time zone and time scale ------------------------------------------- */

int vlk_get_gps_tzdl(VlkHandle h, TzdlRecord* tzdl);
int vlk_set_gps_tzdl(VlkHandle h, const TzdlRecord* tzdl);
int vlk_get_time_scale_info(VlkHandle h, TimeScaleInfo* info);
int vlk_set_time_scale_settings(VlkHandle h, const TimeScaleSettings* settings);
int vlk_get_tzcode(VlkHandle h, uint8_t* code);
int vlk_set_tzcode(VlkHandle h, const uint8_t* code);

/* ---- Serial ports ------------------------------------------------------- */

/* Fills all ports and string types (rxInfo gives how many are valid). */
int vlk_get_serial_settings(VlkHandle h, const DeviceInfo* info, PortConfigRecord* cfg,
                            const ReceiverInfo* rxInfo);
/* Saves port portIndex of cfg (and nothing else). */
int vlk_save_serial_settings(VlkHandle h, const DeviceInfo* info, const PortConfigRecord* cfg,
                             int portIndex);

/* ---- IRIG, reference offset, optional settings -------------------------- */

int vlk_get_irig_rx_info(VlkHandle h, IrigInfo* info);
int vlk_set_irig_rx_settings(VlkHandle h, const IrigSettings* settings);
int vlk_get_irig_tx_info(VlkHandle h, IrigInfo* info);
int vlk_set_irig_tx_settings(VlkHandle h, const IrigSettings* settings);
/* Offset of the received IRIG time from UTC, minutes; see VLK_REF_OFFS_*. */
int vlk_get_ref_offs(VlkHandle h, int16_t* minutes);
int vlk_set_ref_offs(VlkHandle h, const int16_t* minutes);
int vlk_get_opt_info(VlkHandle h, OptInfo* info);
int vlk_set_opt_settings(VlkHandle h, const OptSettings* settings);

/* ---- Programmable pulse outputs ----------------------------------------- */

/* Fills rxInfo->numPulseOutputs entries (at most VLK_MAX_POUTS). */
int vlk_get_gps_all_pout_info(VlkHandle h, PoutInfoList* list, const ReceiverInfo* rxInfo);
int vlk_set_gps_pout_settings_idx(VlkHandle h, const PoutSettingsIdx* settings);

/* ---- Synthesizer and output enable flags -------------------------------- */

int vlk_get_synth(VlkHandle h, SynthRecord* synth);
int vlk_set_synth(VlkHandle h, const SynthRecord* synth);
int vlk_get_synth_state(VlkHandle h, SynthState* state);
int vlk_get_gps_enable_flags(VlkHandle h, EnableFlags* flags);
int vlk_set_gps_enable_flags(VlkHandle h, const EnableFlags* flags);

/* ---- Antenna, receiver status and commands ------------------------------ */

int vlk_get_gps_ant_info(VlkHandle h, AntennaInfo* info);
int vlk_get_gps_ant_cable_len(VlkHandle h, uint16_t* metres);
int vlk_set_gps_ant_cable_len(VlkHandle h, const uint16_t* metres);
/* Buffered variables state: VLK_BVAR_* bits. */
int vlk_get_gps_bvar_stat(VlkHandle h, uint16_t* flags);
/* Sends VLK_GPS_CMD_*. */
int vlk_set_gps_cmd(VlkHandle h, const uint16_t* cmd);

/* ---- Network and PTP ---------------------------------------------------- */

int vlk_get_lan_if_info(VlkHandle h, LanIfInfo* info);
int vlk_get_ip4_settings(VlkHandle h, Ip4Settings* settings);
int vlk_set_ip4_settings(VlkHandle h, const Ip4Settings* settings);
int vlk_get_ip4_state(VlkHandle h, Ip4State* state);

/* Generic GPS-protocol transfer of size bytes under a data code
 * (VLK_GPS_DATA_*). Reads need the exact record size; writes may be shorter
 * (PtpConfig is written with VLK_PTP_CFG_WRITE_SIZE bytes). */
int vlk_generic_read_gps(VlkHandle h, int code, void* buf, int size);
int vlk_generic_write_gps(VlkHandle h, int code, const void* buf, int size);
/* Generic board read (VLK_GENERIC_*). */
int vlk_generic_read(VlkHandle h, int cmd, void* buf, int size);

/* ---- Capture events ----------------------------------------------------- */

int vlk_get_ucap_entries(VlkHandle h, CaptureEntries* entries);
/* Takes the oldest event out of the FIFO; VLK_ERR_NO_DATA when empty. */
int vlk_get_ucap_event(VlkHandle h, CaptureEvent* event);
int vlk_clr_ucap_buff(VlkHandle h);
/* One event per call; dateTime.second = 0xFF when none is waiting. */
int vlk_get_gps_ucap(VlkHandle h, ChannelTime* event);

/* ---- Raw IRIG data ------------------------------------------------------ */

int vlk_get_raw_irig_data(VlkHandle h, RawIrigData* data);
int vlk_get_irig_time(VlkHandle h, IrigTime* t);
int vlk_get_irig_ctrl_bits(VlkHandle h, uint32_t* bits);

#ifdef __cplusplus
}
#endif

#endif /* VLKDEVIO_H */
