/*
 * Records of the board settings, diagnostics, capture and raw IRIG
 * operations. Included by vlkdefs.h; see there for the conventions.
 */
#ifndef VLKDEFS_PAGES_H
#define VLKDEFS_PAGES_H

#ifndef VLKDEFS_H
#error "include vlkdefs.h instead"
#endif

#pragma pack(push, 1)

/* ---- Serial ports ------------------------------------------------------- */

/* Serial port modes (SerialPortEntry.mode). */
#define VLK_STR_MODE_ON_REQUEST 0
#define VLK_STR_MODE_PER_SECOND 1
#define VLK_STR_MODE_PER_MINUTE 2
#define VLK_STR_MODE_AUTO 3
#define VLK_STR_MODE_SEC_AFTER_REQUEST 4

typedef struct SerialPortEntry {
    uint8_t reserved0[2];        /* 0 */
    int32_t baudRate;            /* 2: bits per second */
    char framing[4];             /* 6: e.g. "8N1", NUL-terminated */
    int16_t handshake;           /* 10: written 0 */
    uint8_t mode;                /* 12: VLK_STR_MODE_* */
    uint8_t stringType;          /* 13: index into PortConfigRecord.stringTypes */
    uint8_t reserved14[4];       /* 14 */
    uint32_t supportedBaudRates; /* 18: bit i = 300 * 2^i baud */
    uint32_t supportedFramings;  /* 22: bit i = framing table entry i */
    uint32_t supportedStrTypes;  /* 26: bit i = string type i */
    uint8_t reserved30[8];       /* 30 */
} SerialPortEntry;
VLK_CHECK_SIZE(SerialPortEntry, 38);
VLK_CHECK_OFFSET(SerialPortEntry, baudRate, 2);
VLK_CHECK_OFFSET(SerialPortEntry, framing, 6);
VLK_CHECK_OFFSET(SerialPortEntry, handshake, 10);
VLK_CHECK_OFFSET(SerialPortEntry, mode, 12);
VLK_CHECK_OFFSET(SerialPortEntry, stringType, 13);
VLK_CHECK_OFFSET(SerialPortEntry, supportedBaudRates, 18);
VLK_CHECK_OFFSET(SerialPortEntry, supportedFramings, 22);
VLK_CHECK_OFFSET(SerialPortEntry, supportedStrTypes, 26);

typedef struct StringTypeEntry {
    uint8_t reserved0[2];    /* 0 */
    uint32_t supportedModes; /* 2: bit i = VLK_STR_MODE_* i allowed */
    char name[24];           /* 6: NUL-terminated */
    uint8_t reserved30[12];  /* 30 */
} StringTypeEntry;
VLK_CHECK_SIZE(StringTypeEntry, 42);
VLK_CHECK_OFFSET(StringTypeEntry, supportedModes, 2);
VLK_CHECK_OFFSET(StringTypeEntry, name, 6);

typedef struct PortConfigRecord {
    SerialPortEntry ports[VLK_MAX_COM_PORTS];       /* 0 */
    StringTypeEntry stringTypes[VLK_MAX_STR_TYPES]; /* 152 */
} PortConfigRecord;
VLK_CHECK_SIZE(PortConfigRecord, 992);
VLK_CHECK_OFFSET(PortConfigRecord, stringTypes, 152);

/* ---- IRIG settings, reference offset, optional settings ---------------- */

/* IrigInfo.flags / IrigSettings.flags */
#define VLK_IRIG_RX_IGNORE_TFOM 0x0001u
#define VLK_IRIG_TX_TFOM_SYNC 0x0001u
#define VLK_IRIG_TX_LOCAL_TIME 0x0002u

typedef struct IrigInfo {
    uint16_t code;           /* 0: code format index */
    uint16_t flags;          /* 2: VLK_IRIG_* */
    uint32_t supportedCodes; /* 4: bit n = code n supported */
} IrigInfo;
VLK_CHECK_SIZE(IrigInfo, 8);
VLK_CHECK_OFFSET(IrigInfo, code, 0);
VLK_CHECK_OFFSET(IrigInfo, flags, 2);
VLK_CHECK_OFFSET(IrigInfo, supportedCodes, 4);

/* The first 4 bytes of IrigInfo, as written back. */
typedef struct IrigSettings {
    uint16_t code;  /* 0 */
    uint16_t flags; /* 2 */
} IrigSettings;
VLK_CHECK_SIZE(IrigSettings, 4);

/* Reference offsets outside this range mean "not configured". */
#define VLK_REF_OFFS_MIN (-750)
#define VLK_REF_OFFS_MAX 750
#define VLK_REF_OFFS_NOT_SET ((int16_t)0x8000)

#define VLK_OPT_SERIAL_UTC 0x00000001u

typedef struct OptInfo {
    uint32_t settings;  /* 0: VLK_OPT_* */
    uint32_t supported; /* 4: VLK_OPT_* */
} OptInfo;
VLK_CHECK_SIZE(OptInfo, 8);
VLK_CHECK_OFFSET(OptInfo, settings, 0);
VLK_CHECK_OFFSET(OptInfo, supported, 4);

typedef struct OptSettings {
    uint32_t flags; /* 0: VLK_OPT_* */
} OptSettings;
VLK_CHECK_SIZE(OptSettings, 4);

/* ---- Programmable pulse outputs ----------------------------------------- */

#define VLK_POUT_FLAG_INVERTED 0x0001u
#define VLK_POUT_NUM_MODES 15

typedef struct PoutSwitchTime {
    uint8_t reserved0[4]; /* 0: written back as read */
    uint8_t hour;         /* 4 */
    uint8_t minute;       /* 5 */
    uint8_t second;       /* 6 */
    uint8_t reserved7;    /* 7: written 0 */
    uint8_t reserved8[2]; /* 8: written back as read */
} PoutSwitchTime;
VLK_CHECK_SIZE(PoutSwitchTime, 10);
VLK_CHECK_OFFSET(PoutSwitchTime, hour, 4);
VLK_CHECK_OFFSET(PoutSwitchTime, minute, 5);
VLK_CHECK_OFFSET(PoutSwitchTime, second, 6);
VLK_CHECK_OFFSET(PoutSwitchTime, reserved7, 7);

typedef struct PoutTimer {
    PoutSwitchTime on;  /* 0 */
    PoutSwitchTime off; /* 10 */
} PoutTimer;
VLK_CHECK_SIZE(PoutTimer, 20);

typedef struct PoutSettings {
    uint16_t mode;        /* 0: mode index 0 ... 14 */
    uint16_t pulseLength; /* 2: x 10 ms; mode 12: serial port index */
    uint16_t timeout;     /* 4: minutes (mode 7) */
    uint16_t flags;       /* 6: VLK_POUT_FLAG_* */
    PoutTimer timers[3];  /* 8 */
} PoutSettings;
VLK_CHECK_SIZE(PoutSettings, 68);
VLK_CHECK_OFFSET(PoutSettings, mode, 0);
VLK_CHECK_OFFSET(PoutSettings, pulseLength, 2);
VLK_CHECK_OFFSET(PoutSettings, timeout, 4);
VLK_CHECK_OFFSET(PoutSettings, flags, 6);
VLK_CHECK_OFFSET(PoutSettings, timers, 8);

typedef struct PoutInfo {
    uint8_t reserved0[2];         /* 0 */
    PoutSettings settings;        /* 2 */
    uint32_t supportedModes;      /* 70: bit n = mode n available */
    uint8_t supportedSerialPorts; /* 74: bit n = COM n can be duplicated */
    uint8_t reserved75[7];        /* 75 */
} PoutInfo;
VLK_CHECK_SIZE(PoutInfo, 82);
VLK_CHECK_OFFSET(PoutInfo, settings, 2);
VLK_CHECK_OFFSET(PoutInfo, supportedModes, 70);
VLK_CHECK_OFFSET(PoutInfo, supportedSerialPorts, 74);

/* Filled by vlk_get_gps_all_pout_info(): ReceiverInfo.numPulseOutputs entries. */
typedef struct PoutInfoList {
    PoutInfo outputs[VLK_MAX_POUTS];
} PoutInfoList;
VLK_CHECK_SIZE(PoutInfoList, 82 * VLK_MAX_POUTS);

typedef struct PoutSettingsIdx {
    uint16_t index;        /* 0: output index */
    PoutSettings settings; /* 2 */
} PoutSettingsIdx;
VLK_CHECK_SIZE(PoutSettingsIdx, 70);
VLK_CHECK_OFFSET(PoutSettingsIdx, settings, 2);

/* ---- Synthesizer and output enable flags -------------------------------- */

typedef struct SynthRecord {
    int16_t freq;  /* 0: digits 0 ... 9999 */
    int16_t range; /* 2: 0 ... 5; Hz = freq * 10^(range - 1) */
    int16_t phase; /* 4: tenths of a degree */
} SynthRecord;
VLK_CHECK_SIZE(SynthRecord, 6);
VLK_CHECK_OFFSET(SynthRecord, range, 2);
VLK_CHECK_OFFSET(SynthRecord, phase, 4);

#define VLK_SYNTH_STATE_DISABLED 0
#define VLK_SYNTH_STATE_OFF 1
#define VLK_SYNTH_STATE_FREE_RUNNING 2
#define VLK_SYNTH_STATE_DRIFTING 3
#define VLK_SYNTH_STATE_SYNC 4
#define VLK_SYNTH_FLAG_PHASE_IGNORED 0x01

typedef struct SynthState {
    uint8_t state; /* 0: VLK_SYNTH_STATE_* */
    uint8_t flags; /* 1: VLK_SYNTH_FLAG_* */
} SynthState;
VLK_CHECK_SIZE(SynthState, 2);

typedef struct EnableFlags {
    uint16_t serial; /* 0: 0 = after sync, else always */
    uint16_t pulses; /* 2 */
    uint16_t freq;   /* 4: fixed frequency output */
    uint16_t synth;  /* 6 */
} EnableFlags;
VLK_CHECK_SIZE(EnableFlags, 8);
VLK_CHECK_OFFSET(EnableFlags, serial, 0);
VLK_CHECK_OFFSET(EnableFlags, pulses, 2);
VLK_CHECK_OFFSET(EnableFlags, freq, 4);
VLK_CHECK_OFFSET(EnableFlags, synth, 6);

/* ---- Antenna and receiver diagnostics ----------------------------------- */

#define VLK_ANT_INVALID 0
#define VLK_ANT_DISCONNECTED 1
#define VLK_ANT_CONNECTED 2

typedef struct AntennaInfo {
    int16_t state;              /* 0: VLK_ANT_* */
    DeviceDateTime disconnTime; /* 2: year 0 = none recorded */
    DeviceDateTime reconnTime;  /* 22 */
    int32_t offsetAtReconnect;  /* 42: units of 100 ns */
} AntennaInfo;
VLK_CHECK_SIZE(AntennaInfo, 46);
VLK_CHECK_OFFSET(AntennaInfo, disconnTime, 2);
VLK_CHECK_OFFSET(AntennaInfo, reconnTime, 22);
VLK_CHECK_OFFSET(AntennaInfo, offsetAtReconnect, 42);

/* vlk_get_gps_bvar_stat() bits */
#define VLK_BVAR_CFGH_INVALID 0x0001u
#define VLK_BVAR_ALM_NOT_COMPLETE 0x0002u
#define VLK_BVAR_UTC_INVALID 0x0004u
#define VLK_BVAR_IONO_INVALID 0x0008u
#define VLK_BVAR_POS_INVALID 0x0010u

/* ---- Network and PTP ---------------------------------------------------- */

#define VLK_LAN_IF_CAN_DHCP 0x0001u

typedef struct LanIfInfo {
    uint16_t type;          /* 0 */
    uint8_t macAddress[6];  /* 2 */
    uint16_t numIp4Addr;    /* 8 */
    uint8_t reserved10[38]; /* 10 */
    uint16_t flags;         /* 48: VLK_LAN_IF_* */
    uint8_t reserved50[2];  /* 50 */
} LanIfInfo;
VLK_CHECK_SIZE(LanIfInfo, 52);
VLK_CHECK_OFFSET(LanIfInfo, macAddress, 2);
VLK_CHECK_OFFSET(LanIfInfo, flags, 48);

#define VLK_IP4_DHCP 0x0001u    /* settings: use DHCP; state: obtained by DHCP */
#define VLK_IP4_LINK_UP 0x0002u /* state only */

/* IPv4 addresses: first octet in the most significant byte. */
typedef struct Ip4Settings {
    uint32_t address;   /* 0 */
    uint32_t netmask;   /* 4 */
    uint32_t broadcast; /* 8 */
    uint32_t gateway;   /* 12 */
    uint32_t flags;     /* 16: VLK_IP4_* */
} Ip4Settings;
VLK_CHECK_SIZE(Ip4Settings, 20);
VLK_CHECK_OFFSET(Ip4Settings, netmask, 4);
VLK_CHECK_OFFSET(Ip4Settings, broadcast, 8);
VLK_CHECK_OFFSET(Ip4Settings, gateway, 12);
VLK_CHECK_OFFSET(Ip4Settings, flags, 16);

/* The interface's current state has the same layout. */
typedef Ip4Settings Ip4State;

#define VLK_PTP_CFG_V1_HW_COMPAT 0x00000002u

typedef struct PtpConfig {
    uint16_t networkProtocol;           /* 0: protocol index */
    uint8_t profile;                    /* 2 */
    uint8_t domainNumber;               /* 3 */
    uint8_t delayMechanism;             /* 4: 0 = E2E, 1 = P2P */
    uint8_t furtherSettings[27];        /* 5: written back as read */
    uint32_t flags;                     /* 32: VLK_PTP_CFG_* */
    uint8_t capabilities[20];           /* 36: not written */
    uint32_t supportedNetworkProtocols; /* 56 */
    uint8_t reserved60[4];              /* 60 */
    uint32_t supportedDelayMechanisms;  /* 64 */
} PtpConfig;
VLK_CHECK_SIZE(PtpConfig, 68);
VLK_CHECK_OFFSET(PtpConfig, domainNumber, 3);
VLK_CHECK_OFFSET(PtpConfig, delayMechanism, 4);
VLK_CHECK_OFFSET(PtpConfig, furtherSettings, 5);
VLK_CHECK_OFFSET(PtpConfig, flags, 32);
VLK_CHECK_OFFSET(PtpConfig, capabilities, VLK_PTP_CFG_WRITE_SIZE);
VLK_CHECK_OFFSET(PtpConfig, supportedNetworkProtocols, 56);
VLK_CHECK_OFFSET(PtpConfig, supportedDelayMechanisms, 64);

#define VLK_PTP_PORT_SLAVE 9
#define VLK_PTP_FLAG_TIMESCALE_PTP 0x00000004u
#define VLK_PTP_FLAG_LEAP_61 0x00000008u
#define VLK_PTP_FLAG_LEAP_59 0x00000010u

typedef struct PtpState {
    uint16_t networkProtocol; /* 0 */
    uint8_t ptpVersion;       /* 2 */
    uint8_t portState;        /* 3: 0 ... 9 */
    uint32_t flags;           /* 4: VLK_PTP_FLAG_* */
    int32_t offsetNs;         /* 8: offset to master */
    int32_t offsetSec;        /* 12 */
    int32_t pathDelayNs;      /* 16 */
    int32_t pathDelaySec;     /* 20 */
    uint8_t reserved24[16];   /* 24 */
    uint8_t gmIdentity[8];    /* 40: bytes 3, 4 are 0xFF, 0xFE */
    uint8_t reserved48[3];    /* 48 */
    uint8_t gmClockAccuracy;  /* 51 */
    uint8_t reserved52[9];    /* 52 */
    uint8_t gmTimeSource;     /* 61 */
    uint8_t delayMechanism;   /* 62 */
    int8_t delayReqInterval;  /* 63: log2 seconds */
    int16_t utcOffset;        /* 64: seconds */
    int16_t oscDac;           /* 66 */
    uint8_t reserved68[4];    /* 68 */
} PtpState;
VLK_CHECK_SIZE(PtpState, 72);
VLK_CHECK_OFFSET(PtpState, ptpVersion, 2);
VLK_CHECK_OFFSET(PtpState, portState, 3);
VLK_CHECK_OFFSET(PtpState, flags, 4);
VLK_CHECK_OFFSET(PtpState, offsetNs, 8);
VLK_CHECK_OFFSET(PtpState, offsetSec, 12);
VLK_CHECK_OFFSET(PtpState, pathDelayNs, 16);
VLK_CHECK_OFFSET(PtpState, pathDelaySec, 20);
VLK_CHECK_OFFSET(PtpState, gmIdentity, 40);
VLK_CHECK_OFFSET(PtpState, gmClockAccuracy, 51);
VLK_CHECK_OFFSET(PtpState, gmTimeSource, 61);
VLK_CHECK_OFFSET(PtpState, delayMechanism, 62);
VLK_CHECK_OFFSET(PtpState, delayReqInterval, 63);
VLK_CHECK_OFFSET(PtpState, utcOffset, 64);
VLK_CHECK_OFFSET(PtpState, oscDac, 66);

/* ---- Capture events ----------------------------------------------------- */

typedef struct CaptureEntries {
    uint32_t used; /* 0 */
    uint32_t max;  /* 4 */
} CaptureEntries;
VLK_CHECK_SIZE(CaptureEntries, 8);

typedef struct CaptureEvent {
    uint32_t seconds;   /* 0: UTC seconds since 1970 */
    uint32_t fraction;  /* 4: units of 2^-32 s */
    uint32_t reserved8; /* 8 */
    uint16_t status;    /* 12: VLK_UCAP_* */
    uint8_t channel;    /* 14 */
} CaptureEvent;
VLK_CHECK_SIZE(CaptureEvent, 15);
VLK_CHECK_OFFSET(CaptureEvent, fraction, 4);
VLK_CHECK_OFFSET(CaptureEvent, status, 12);
VLK_CHECK_OFFSET(CaptureEvent, channel, 14);

/* ---- Raw IRIG data ------------------------------------------------------ */

/* Bit stream, most significant bit first: stream position s is bit
 * (7 - s % 8) of bytes[s / 8]. Frame bit p is stream position p for
 * p = 4 ... 99 and p + 100 for p = 0 ... 3; bytes 13 ... 15 unused. */
typedef struct RawIrigData {
    uint8_t bytes[16];
} RawIrigData;
VLK_CHECK_SIZE(RawIrigData, 16);

#define VLK_IRIG_NO_YEAR 0xFF

typedef struct IrigTime {
    uint8_t reserved0[4];  /* 0 */
    uint16_t yday;         /* 4: day of year; 0 = no valid IRIG time */
    uint8_t reserved6[2];  /* 6 */
    uint8_t second;        /* 8 */
    uint8_t minute;        /* 9 */
    uint8_t hour;          /* 10 */
    uint8_t year;          /* 11: two digits; VLK_IRIG_NO_YEAR = not carried */
    uint8_t reserved12[2]; /* 12 */
} IrigTime;
VLK_CHECK_SIZE(IrigTime, 14);
VLK_CHECK_OFFSET(IrigTime, yday, 4);
VLK_CHECK_OFFSET(IrigTime, second, 8);
VLK_CHECK_OFFSET(IrigTime, minute, 9);
VLK_CHECK_OFFSET(IrigTime, hour, 10);
VLK_CHECK_OFFSET(IrigTime, year, 11);

#pragma pack(pop)

#endif /* VLKDEFS_PAGES_H */
