/*
 * Records exchanged with the board library (libvlkdevio / libvlkutil).
 *
 * Every record is little-endian and packed; sizes and field offsets are
 * checked at compile time below, so callers never need byte arithmetic.
 * Texts inside records are 8-bit ISO 8859-1 bytes, NUL-terminated where a
 * field is described as text. Fields named reserved* carry no meaning for
 * the program: the library fills them with zero and ignores them on writes
 * unless stated otherwise.
 *
 * Usable from C (C11) and C++.
 */
#ifndef VLKDEFS_H
#define VLKDEFS_H

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
#define VLK_STATIC_ASSERT(cond, msg) static_assert(cond, msg)
#else
#define VLK_STATIC_ASSERT(cond, msg) _Static_assert(cond, msg)
#endif
#define VLK_CHECK_SIZE(type, size) VLK_STATIC_ASSERT(sizeof(type) == (size), #type " size")
#define VLK_CHECK_OFFSET(type, field, offs) \
    VLK_STATIC_ASSERT(offsetof(type, field) == (offs), #type "." #field " offset")

/* ---- Handles and result codes ------------------------------------------ */

/* A device handle is a 32-bit integer; VLK_INVALID_HANDLE means "no device". */
typedef int32_t VlkHandle;
#define VLK_INVALID_HANDLE (-1)

/* Operations return VLK_SUCCESS or one of these (negative) codes. */
#define VLK_SUCCESS 0
#define VLK_ERR_GENERIC (-1)
#define VLK_ERR_INVALID_HANDLE (-2)
#define VLK_ERR_NO_DEVICE (-3)     /* board removed / not answering */
#define VLK_ERR_NOT_SUPPORTED (-4) /* board lacks the feature */
#define VLK_ERR_INVALID_PARAM (-5) /* NULL pointer, bad index or size */
#define VLK_ERR_TIMEOUT (-6)       /* board did not answer in time */
#define VLK_ERR_ACCESS (-7)        /* writing needs other rights */
#define VLK_ERR_NO_DATA (-8)       /* nothing to read (e.g. empty FIFO) */

/* Open modes of vlk_open_device_by_name(). */
#define VLK_OPEN_NORMAL 0
#define VLK_OPEN_PROBE 2

/* Most names returned by vlk_find_devices_with_names() per call. */
#define VLK_MAX_DEVICES 5
#define VLK_DEVICE_NAME_LEN 40

/* ---- Reference types (DeviceInfo.refType) ------------------------------ */
#define VLK_REF_LONGWAVE 1    /* long-wave receiver with modulation, CET/CEST names */
#define VLK_REF_GPS 2         /* GPS receiver */
#define VLK_REF_IRIG 3        /* IRIG time code receiver */
#define VLK_REF_LONGWAVE_UK 4 /* long-wave receiver, British zone names */
#define VLK_REF_LONGWAVE_7 7  /* long-wave receiver with modulation, other kind */

/* ---- Feature bits (DeviceInfo.features) --------------------------------- */
#define VLK_FEAT_SERIAL 0x00000002u        /* bit 1: serial ports */
#define VLK_FEAT_TZDL 0x00000008u          /* bit 3: time zone record */
#define VLK_FEAT_TZCODE 0x00000100u        /* bit 8: one-byte time zone code */
#define VLK_FEAT_ANT_CABLE_LEN 0x00000200u /* bit 9: antenna cable length */
#define VLK_FEAT_EPLD 0x00000800u          /* bit 11: EPLD on board */
#define VLK_FEAT_UCAP_FIFO 0x00004000u     /* bit 14: capture event FIFO */
#define VLK_FEAT_IRIG_TX 0x00008000u       /* bit 15: IRIG generator */
/* Bit 15 also tells that vlk_set_time() honours the hundredths at once. */
#define VLK_FEAT_SET_TIME_HUNDREDTHS VLK_FEAT_IRIG_TX
#define VLK_FEAT_GPS_API 0x00010000u    /* bit 16: GPS-style programming interface, pulse outputs */
#define VLK_FEAT_SYNTH 0x00020000u      /* bit 17: frequency synthesizer */
#define VLK_FEAT_TIME_SCALE 0x00080000u /* bit 19: selectable time scale */
#define VLK_FEAT_IRIG_CTRL 0x00200000u  /* bit 21: IRIG control bits readable */
#define VLK_FEAT_LAN 0x00400000u        /* bit 22: network interface */
#define VLK_FEAT_PTP 0x00800000u        /* bit 23: PTP */
#define VLK_FEAT_IRIG_TIME 0x01000000u  /* bit 24: IRIG time readable */
#define VLK_FEAT_RAW_IRIG 0x04000000u   /* bit 26: raw IRIG frame readable */

/* Bus flags (DeviceInfo.busFlags) of boards with a PCI interface chip (ASIC). */
#define VLK_BUS_ASIC_1 0x1004u
#define VLK_BUS_ASIC_2 0x2004u
#define VLK_BUS_ASIC_3 0x4004u

/* ---- DeviceTime status bits and status port ---------------------------- */
#define VLK_TM_FREE_RUNNING 0x01 /* long-wave: on crystal; GPS: position not verified */
#define VLK_TM_DST 0x02          /* daylight saving time in effect */
#define VLK_TM_SYNCED 0x04       /* synchronised since the last reset */
#define VLK_TM_DST_ANNOUNCE 0x08 /* change of daylight saving announced */
#define VLK_TM_UTC 0x10          /* time is UTC */
#define VLK_TM_LS_ANNOUNCE 0x20  /* leap second announced */
#define VLK_TM_MANUAL 0x40       /* time has been set manually */
#define VLK_TM_INVALID 0x80      /* reference time invalid */

#define VLK_STATUS_PORT_MODULATION 0x20 /* vlk_get_status_port(): long-wave modulation */

/* DeviceDateTime.year bit: the date is a rule computed every year. */
#define VLK_DTT_AUTOMATIC 0x8000u

/* Capture event status bits (CaptureEvent.status, ChannelTime.dateTime.status). */
#define VLK_UCAP_CAP_OVERRUN 0x2000u
#define VLK_UCAP_BUF_OVERRUN 0x4000u

/* Commands of vlk_set_gps_cmd(). */
#define VLK_GPS_CMD_INIT_SYS_VARS 2
#define VLK_GPS_CMD_INIT_USER_VARS 3
#define VLK_GPS_CMD_INIT_DAC 4

/* Codes of the generic reads and writes. */
#define VLK_GENERIC_IRIG_DEBUG_STATUS 76 /* vlk_generic_read, uint32 */
#define VLK_GPS_DATA_PTP_STATE 25        /* vlk_generic_read_gps, PtpState */
#define VLK_GPS_DATA_PTP_CFG 26          /* vlk_generic_read/write_gps, PtpConfig */
#define VLK_PTP_CFG_WRITE_SIZE 36        /* bytes of PtpConfig that are written back */

/* Sizes of the record arrays. */
#define VLK_MAX_COM_PORTS 4
#define VLK_MAX_STR_TYPES 20
#define VLK_MAX_POUTS 8

#pragma pack(push, 1)

/* ---- Discovery ---------------------------------------------------------- */

/* One node of the list made by vlk_find_devices_with_names(): the device
 * name (NUL-terminated) followed by the next node's address. This node is
 * a plain (unpacked) C struct of the library's own allocation. */
#pragma pack(pop)
typedef struct DeviceNameNode {
    char name[VLK_DEVICE_NAME_LEN];
    struct DeviceNameNode* next;
} DeviceNameNode;
#pragma pack(push, 1)

/* ---- Identity ----------------------------------------------------------- */

typedef struct DeviceInfo {
    uint16_t typeNumber;     /* 0: board type number */
    char boardName[10];      /* 2: NUL-terminated */
    uint16_t deviceId;       /* 12: PCI device id */
    uint16_t refType;        /* 14: VLK_REF_* */
    uint16_t busFlags;       /* 16: VLK_BUS_* */
    uint16_t busNumber;      /* 18 */
    uint16_t slotNumber;     /* 20 */
    uint32_t memBaseAddress; /* 22 */
    uint16_t portAddress1;   /* 26 */
    uint16_t portLength1;    /* 28 */
    uint16_t portAddress2;   /* 30: 0 = none */
    uint16_t portLength2;    /* 32 */
    uint16_t reserved34;     /* 34 */
    uint16_t irqNumber;      /* 36: 0xFFFF = none */
    uint16_t reserved38[2];  /* 38 */
    uint16_t firmwareRev;    /* 42 */
    uint32_t features;       /* 44: VLK_FEAT_* */
    char firmwareId[33];     /* 48: NUL-terminated */
    char serialNumber[17];   /* 81: NUL-terminated */
} DeviceInfo;
VLK_CHECK_SIZE(DeviceInfo, 98);
VLK_CHECK_OFFSET(DeviceInfo, typeNumber, 0);
VLK_CHECK_OFFSET(DeviceInfo, boardName, 2);
VLK_CHECK_OFFSET(DeviceInfo, deviceId, 12);
VLK_CHECK_OFFSET(DeviceInfo, refType, 14);
VLK_CHECK_OFFSET(DeviceInfo, busFlags, 16);
VLK_CHECK_OFFSET(DeviceInfo, portAddress1, 26);
VLK_CHECK_OFFSET(DeviceInfo, portAddress2, 30);
VLK_CHECK_OFFSET(DeviceInfo, irqNumber, 36);
VLK_CHECK_OFFSET(DeviceInfo, firmwareRev, 42);
VLK_CHECK_OFFSET(DeviceInfo, features, 44);
VLK_CHECK_OFFSET(DeviceInfo, firmwareId, 48);
VLK_CHECK_OFFSET(DeviceInfo, serialNumber, 81);

/* Oscillator types (ReceiverInfo.oscType). */
#define VLK_OSC_UNKNOWN 0
#define VLK_OSC_TCXO 2
#define VLK_OSC_OCXO_HQ 5

typedef struct ReceiverInfo {
    uint16_t modelCode;        /* 0 */
    uint16_t softwareRev;      /* 2 */
    char firmwareVariant[18];  /* 4: up to 17 characters, NUL-terminated */
    char modelName[18];        /* 22 */
    uint32_t receiverFeatures; /* 40 */
    uint8_t reserved44[12];    /* 44 */
    char epldName[10];         /* 56: up to 9 characters, NUL-terminated */
    uint8_t reserved66[12];    /* 66 */
    uint8_t oscType;           /* 78: VLK_OSC_* (0 ... 9) */
    uint8_t oscFlags;          /* 79 */
    uint8_t numCaptureInputs;  /* 80 */
    uint8_t numComPorts;       /* 81: entries used in PortConfigRecord.ports */
    uint8_t numStringTypes;    /* 82: entries used in PortConfigRecord.stringTypes */
    uint8_t numPulseOutputs;   /* 83: entries used in PoutInfoList */
    uint16_t flags;            /* 84 */
    uint8_t reserved86[2];     /* 86 */
} ReceiverInfo;
VLK_CHECK_SIZE(ReceiverInfo, 88);
VLK_CHECK_OFFSET(ReceiverInfo, firmwareVariant, 4);
VLK_CHECK_OFFSET(ReceiverInfo, epldName, 56);
VLK_CHECK_OFFSET(ReceiverInfo, oscType, 78);
VLK_CHECK_OFFSET(ReceiverInfo, numComPorts, 81);
VLK_CHECK_OFFSET(ReceiverInfo, numStringTypes, 82);
VLK_CHECK_OFFSET(ReceiverInfo, numPulseOutputs, 83);

typedef struct DriverInfo {
    uint16_t version;    /* 0: high byte major, low byte minor */
    uint16_t numDevices; /* 2 */
    char name[40];       /* 4: NUL-terminated */
} DriverInfo;
VLK_CHECK_SIZE(DriverInfo, 44);
VLK_CHECK_OFFSET(DriverInfo, version, 0);
VLK_CHECK_OFFSET(DriverInfo, name, 4);

/* ---- Time and status ---------------------------------------------------- */

typedef struct DeviceTime {
    uint8_t hundredths; /* 0 */
    uint8_t seconds;    /* 1: 255 = no time */
    uint8_t minutes;    /* 2 */
    uint8_t hours;      /* 3 */
    uint8_t mday;       /* 4: 1 ... 31 */
    uint8_t wday;       /* 5: 1 = Monday ... 7 = Sunday */
    uint8_t month;      /* 6: 1 ... 12; 0 in the sync record = never synchronised */
    uint8_t year;       /* 7: year modulo 100 */
    uint8_t status;     /* 8: VLK_TM_* */
    uint8_t signal;     /* 9: raw field strength, or antenna level (GPS) */
    int8_t offsUtc;     /* 10: offset of the displayed time from UTC, hours */
} DeviceTime;
VLK_CHECK_SIZE(DeviceTime, 11);
VLK_CHECK_OFFSET(DeviceTime, hundredths, 0);
VLK_CHECK_OFFSET(DeviceTime, seconds, 1);
VLK_CHECK_OFFSET(DeviceTime, minutes, 2);
VLK_CHECK_OFFSET(DeviceTime, hours, 3);
VLK_CHECK_OFFSET(DeviceTime, mday, 4);
VLK_CHECK_OFFSET(DeviceTime, wday, 5);
VLK_CHECK_OFFSET(DeviceTime, month, 6);
VLK_CHECK_OFFSET(DeviceTime, year, 7);
VLK_CHECK_OFFSET(DeviceTime, status, 8);
VLK_CHECK_OFFSET(DeviceTime, signal, 9);
VLK_CHECK_OFFSET(DeviceTime, offsUtc, 10);

/* GPS receiver modes (GpsStatInfo.mode). */
#define VLK_GPS_MODE_NORMAL 2
#define VLK_GPS_MODE_WARM_BOOT 0x23
#define VLK_GPS_MODE_COLD_BOOT 0x24

typedef struct GpsStatInfo {
    uint16_t mode;      /* 0: VLK_GPS_MODE_* */
    uint16_t goodSvs;   /* 2: satellites tracked */
    uint16_t svsInView; /* 4 */
    int16_t dacValue1;  /* 6: oscillator control value 1 */
    int16_t dacValue2;  /* 8: oscillator control value 2 */
} GpsStatInfo;
VLK_CHECK_SIZE(GpsStatInfo, 10);
VLK_CHECK_OFFSET(GpsStatInfo, mode, 0);
VLK_CHECK_OFFSET(GpsStatInfo, goodSvs, 2);
VLK_CHECK_OFFSET(GpsStatInfo, svsInView, 4);
VLK_CHECK_OFFSET(GpsStatInfo, dacValue1, 6);
VLK_CHECK_OFFSET(GpsStatInfo, dacValue2, 8);

/* One angle in degrees, minutes, seconds. */
typedef struct GpsDms {
    char prefix;  /* 0: 'N', 'S', 'E' or 'W' */
    uint16_t deg; /* 1 */
    uint16_t min; /* 3 */
    double sec;   /* 5 */
} GpsDms;
VLK_CHECK_SIZE(GpsDms, 13);

/* Receiver position; the program only hands it to vlk_str_pos(). */
typedef struct GpsPosition {
    double ecefX;          /* 0: metres, earth-centred earth-fixed */
    double ecefY;          /* 8 */
    double ecefZ;          /* 16 */
    double latitude;       /* 24: degrees, north positive */
    double longitude;      /* 32: degrees, east positive */
    double altitude;       /* 40: metres above the ellipsoid */
    GpsDms latDms;         /* 48 */
    GpsDms lonDms;         /* 61 */
    uint8_t reserved74[4]; /* 74 */
} GpsPosition;
VLK_CHECK_SIZE(GpsPosition, 78);
VLK_CHECK_OFFSET(GpsPosition, latitude, 24);
VLK_CHECK_OFFSET(GpsPosition, latDms, 48);
VLK_CHECK_OFFSET(GpsPosition, lonDms, 61);

/* ---- Broken-down date and time, time zone ------------------------------ */

typedef struct DeviceDateTime {
    int16_t year;          /* 0: low 15 bits year; VLK_DTT_AUTOMATIC = yearly rule */
    int8_t month;          /* 2: 1 ... 12 */
    int8_t mday;           /* 3: 1 ... 31 */
    uint8_t reserved4[2];  /* 4 */
    int8_t wday;           /* 6: 0 = Sunday ... 6 = Saturday */
    int8_t hour;           /* 7 */
    int8_t minute;         /* 8 */
    int8_t second;         /* 9 */
    int32_t fraction;      /* 10: units of 100 ns */
    uint8_t reserved14[4]; /* 14 */
    uint16_t status;       /* 18: VLK_UCAP_* for capture events */
} DeviceDateTime;
VLK_CHECK_SIZE(DeviceDateTime, 20);
VLK_CHECK_OFFSET(DeviceDateTime, year, 0);
VLK_CHECK_OFFSET(DeviceDateTime, month, 2);
VLK_CHECK_OFFSET(DeviceDateTime, mday, 3);
VLK_CHECK_OFFSET(DeviceDateTime, wday, 6);
VLK_CHECK_OFFSET(DeviceDateTime, hour, 7);
VLK_CHECK_OFFSET(DeviceDateTime, minute, 8);
VLK_CHECK_OFFSET(DeviceDateTime, second, 9);
VLK_CHECK_OFFSET(DeviceDateTime, fraction, 10);
VLK_CHECK_OFFSET(DeviceDateTime, status, 18);

typedef struct TzdlRecord {
    int32_t standardOffset;  /* 0: seconds east of UTC */
    int32_t dstExtraOffset;  /* 4: seconds added while DST is active */
    DeviceDateTime dstBegin; /* 8 */
    DeviceDateTime dstEnd;   /* 28 */
    char nameNoDst[6];       /* 48: NUL-terminated, e.g. "CET  " */
    char nameDst[6];         /* 54 */
} TzdlRecord;
VLK_CHECK_SIZE(TzdlRecord, 60);
VLK_CHECK_OFFSET(TzdlRecord, standardOffset, 0);
VLK_CHECK_OFFSET(TzdlRecord, dstExtraOffset, 4);
VLK_CHECK_OFFSET(TzdlRecord, dstBegin, 8);
VLK_CHECK_OFFSET(TzdlRecord, dstEnd, 28);
VLK_CHECK_OFFSET(TzdlRecord, nameNoDst, 48);
VLK_CHECK_OFFSET(TzdlRecord, nameDst, 54);

/* Time scale codes. */
#define VLK_TSCALE_UTC 0
#define VLK_TSCALE_GPS 1
#define VLK_TSCALE_TAI 2

typedef struct TimeScaleInfo {
    uint8_t currentScale;     /* 0: VLK_TSCALE_* */
    uint8_t reserved1[3];     /* 1 */
    uint32_t supportedScales; /* 4: bit n = scale n supported */
} TimeScaleInfo;
VLK_CHECK_SIZE(TimeScaleInfo, 8);
VLK_CHECK_OFFSET(TimeScaleInfo, currentScale, 0);
VLK_CHECK_OFFSET(TimeScaleInfo, supportedScales, 4);

typedef struct TimeScaleSettings {
    uint8_t scale;    /* 0: VLK_TSCALE_* */
    uint8_t reserved; /* 1: written 0 */
} TimeScaleSettings;
VLK_CHECK_SIZE(TimeScaleSettings, 2);

/* Time zone codes (vlk_get_tzcode / vlk_set_tzcode). */
#define VLK_TZCODE_CET_CEST 0
#define VLK_TZCODE_CET 1
#define VLK_TZCODE_UTC 2
#define VLK_TZCODE_EET_EEST 3

/* GPS receiver time and capture event: channel + date-time. */
typedef struct ChannelTime {
    int16_t channel;         /* 0: -1 when setting the time */
    uint8_t gpsTime[10];     /* 2: week, seconds, tick; not used by the program */
    DeviceDateTime dateTime; /* 12: second 0xFF = no capture event waiting */
} ChannelTime;
VLK_CHECK_SIZE(ChannelTime, 32);
VLK_CHECK_OFFSET(ChannelTime, channel, 0);
VLK_CHECK_OFFSET(ChannelTime, gpsTime, 2);
VLK_CHECK_OFFSET(ChannelTime, dateTime, 12);
VLK_STATIC_ASSERT(offsetof(ChannelTime, dateTime) + offsetof(DeviceDateTime, year) == 12,
                  "ChannelTime year");
VLK_STATIC_ASSERT(offsetof(ChannelTime, dateTime) + offsetof(DeviceDateTime, second) == 21,
                  "ChannelTime second");
VLK_STATIC_ASSERT(offsetof(ChannelTime, dateTime) + offsetof(DeviceDateTime, fraction) == 22,
                  "ChannelTime fraction");
VLK_STATIC_ASSERT(offsetof(ChannelTime, dateTime) + offsetof(DeviceDateTime, status) == 30,
                  "ChannelTime status");

#pragma pack(pop)

#include "vlkdefs_pages.h"

#endif /* VLKDEFS_H */
